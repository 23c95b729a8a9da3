// The memory of passwords that verified a moment ago: it answers only for the same nick, password
// and stored hash, so no other account, no other password and no newer hash is let in by it.
#include <gtest/gtest.h>

#include "server/passwords.h"

namespace vardle::server {
namespace {

TEST(PasswordVault, RemembersAVerifiedPasswordOnlyWithItsNickAndStoredHash) {
    PasswordVault vault;
    ASSERT_TRUE(vault.ready());
    const std::optional<QByteArray> hash = vault.hash("secret1");
    const std::optional<QByteArray> newerHash = vault.hash("newpass2");  // the password was changed
    ASSERT_TRUE(hash && newerHash);
    ASSERT_TRUE(vault.verify("alice", "secret1", *hash));

    struct Case {
        const char* what;
        QString nickKey;
        QByteArray password;
        QByteArray storedHash;
        bool remembered;
    };
    const Case cases[] = {
        {"the same three", "alice", "secret1", *hash, true},
        {"a newer stored hash", "alice", "secret1", *newerHash, false},
        {"another password", "alice", "secret2", *hash, false},
        {"another nick with the same hash", "boris", "secret1", *hash, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vault.remembers(c.nickKey, c.password, c.storedHash), c.remembered);
    }
    // Against the newer hash the old password fails the full check too, and is not remembered for it.
    EXPECT_FALSE(vault.verify("alice", "secret1", *newerHash));
    EXPECT_TRUE(vault.verify("alice", "newpass2", *newerHash));
    EXPECT_EQ(vault.rememberedCount(), 2);
}

}  // namespace
}  // namespace vardle::server
