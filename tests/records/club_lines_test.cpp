// The club file's lines: member and Top Ten fields, the guard sums, reading and checking.
#include <gtest/gtest.h>

#include "records/ansi_text.h"
#include "tests/records/club_fixture.h"

namespace vardle {
namespace {

using testing::ClubFileTest;

struct MemberLineCase {
    const char* what;
    QString name;
    double rating;
    int kon;
    int score;
    QString password;
    QByteArray expected;
};

class MemberLineTest : public ::testing::TestWithParam<MemberLineCase> {};

// Compares the whole line and its length, so a field that overflows its column shows up even where
// the text looks right.
TEST_P(MemberLineTest, WritesTheFieldsInTheirColumns) {
    const MemberLineCase& c = GetParam();
    const QByteArray line = MemberLine(c.name, c.rating, c.kon, c.score, PasswordCode(c.password));
    EXPECT_EQ(line, c.expected);
    EXPECT_EQ(line.size(), ClubMemberLineLength);
}

// Each expected line is a 20-byte name, a 10-byte rating with a decimal comma, 7-byte kon and
// score fields and the 15-byte password code, 59 bytes in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemberLineTest,
    ::testing::Values(
        MemberLineCase{"rating 1.5", "Anna", 1.5, 12, 40, "abc",
                       "Anna                  1,500000     12     40414415416349349"},
        MemberLineCase{"negative score", "Bob", -0.25, 300, -1234, "12345",
                       "Bob                  -0,250000    300  -1234366367368369370"},
        MemberLineCase{"clamped rating", "Max", 99.99, 1, 999999, "", 
                       "Max                  99,990000      1 999999349349349349349"},
        MemberLineCase{"score too wide for its field", "Wide", 0, 9999999, -5000000, "x",
                       "Wide                  0,0000009999999 -99999437349349349349"},
        MemberLineCase{"name over 20 characters", "A name of twenty-four", 2, 0, 0, "x",
                       "A name of twenty-fou  2,000000      0      0437349349349349"}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in parameter names, so every other
        // character becomes an underscore.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The 37 hashes, a space and 21 hashes make 59 bytes, the same length as a member line.
TEST(ClubLines, EmptyMemberLineIsHashesWithOneSpace) {
    const QByteArray empty = EmptyMemberLine();
    EXPECT_EQ(empty, QByteArray(37, '#') + ' ' + QByteArray(21, '#'));
    EXPECT_TRUE(IsEmptyMemberLine(empty));
    EXPECT_FALSE(MemberRatingOf(empty).has_value());
    EXPECT_FALSE(IsEmptyMemberLine(MemberLine("A", 0, 0, 0, PasswordCode("a"))));
}

// The name comes back padded to 20 characters, the kon field keeps its leading spaces and the
// password decodes padded to five.
TEST(ClubLines, FieldsReadBackFromAMemberLine) {
    const QByteArray line = MemberLine(QString::fromUtf8("Иван"), -3.125, 601, -45, PasswordCode("q1"));
    EXPECT_EQ(MemberNameOf(line), QString::fromUtf8("Иван").leftJustified(20));
    EXPECT_DOUBLE_EQ(MemberRatingOf(line).value(), -3.125);
    EXPECT_EQ(MemberKonField(line), "    601");
    EXPECT_EQ(MemberKonOf(line), 601);
    EXPECT_EQ(MemberScoreOf(line), -45);
    EXPECT_EQ(DecodePasswordCode(MemberCodeOf(line)), "q1   ");
}

// Columns 21 to 30 hold the rating, so index 23 is the separator and index 29 the last digit.
TEST(ClubLines, RatingReadsWithAnySeparator) {
    QByteArray line = MemberLine("A", 12.5, 1, 1, PasswordCode("a"));
    ASSERT_EQ(line[23], ',');
    line[23] = '.';  // " 12.500000": a file written with another separator
    EXPECT_DOUBLE_EQ(MemberRatingOf(line).value(), 12.5);
    line[29] = '#';
    EXPECT_FALSE(MemberRatingOf(line).has_value()) << "a tenth character # means no rating";
}

// A value that rounds to zero is written as 0 with no minus sign; the field stays ten characters
// wide.
TEST(ClubLines, RatingFieldHasNoNegativeZero) {
    EXPECT_EQ(RatingField(-0.0000004), "  0,000000");
    EXPECT_EQ(RatingField(-99.99), "-99,990000");
}

// A six-letter password keeps only its first five letters, and decoding pads shorter ones with
// spaces, as the q1 case above shows.
TEST(ClubLines, PasswordCodeRoundTripsCyrillicAndPadsToFive) {
    const QByteArray code = PasswordCode(QString::fromUtf8("пароль"));
    EXPECT_EQ(code.size(), ClubPasswordCodeLength);
    EXPECT_EQ(DecodePasswordCode(code), QString::fromUtf8("парол"));
    EXPECT_EQ(PasswordCode(""), "349349349349349");
}

// The name field is the first 20 bytes of the EncodeAnsi form; the Cyrillic name is cut after its
// twentieth character, the trailing space included.
TEST(ClubLines, NameFieldKeepsTwentyBytesOfWindows1251) {
    EXPECT_EQ(ClubNameField(QString::fromUtf8("Ёжик в тумане и ещё немного")),
              EncodeAnsi(QString::fromUtf8("Ёжик в тумане и ещё ")));
    // A name the code page cannot hold is escaped, and cut only between whole characters.
    const QByteArray chinese = ClubNameField(QString::fromUtf8("张伟张伟"));
    EXPECT_EQ(chinese.size(), 20);
    EXPECT_EQ(DecodeAnsi(chinese).trimmed(), QString::fromUtf8("张伟"));
}

// A Top Ten line is a 20-character name and the score right-aligned in the next 6 columns, 26 in
// all.
TEST(ClubLines, TopTenLineIsNameAndRightAlignedScore) {
    const QByteArray line = TopTenLine("Winner", -120);
    EXPECT_EQ(line, "Winner                -120");
    EXPECT_EQ(TopTenNameOf(line).trimmed(), "Winner");
    EXPECT_EQ(TopTenScoreOf(line), -120);
}

// Sums worked out apart from the program (every byte of the 583 listed by hand).
TEST(ClubGuard, SumsOfKnownFiles) {
    ClubLines initial = InitialClubLines();
    EXPECT_EQ(GuardSums(initial), (ClubSums{20943, 10401, 6939}));
    EXPECT_EQ(initial[16], "0VARDLDEB0020943010401006939");

    ClubLines withMember = initial;
    withMember[0] = MemberLine(QString::fromUtf8("Иван"), 1.5, 300, -45, PasswordCode("abc"));
    EXPECT_EQ(GuardSums(withMember), (ClubSums{22065, 10965, 7245}));
    RecomputeCheck(withMember);
    EXPECT_EQ(withMember[16], "0VARDLDEB0022065010965007245") << "the prefix stays";
}

TEST(ClubGuard, InitialFileIsSound) {
    const ClubRead read = ParseClubBytes(ClubFileBytes(InitialClubLines()));
    EXPECT_EQ(read.outcome, ClubRead::Outcome::Sound) << read.problem.toStdString();
}

struct DamageCase {
    const char* what;
    int line;     // 1-based, 0 for no change of a line
    int column;   // 1-based
    char byte;
};

class OneByteChangeTest : public ::testing::TestWithParam<DamageCase> {};

// The line is made sound first so that the single changed byte, left without a new check, is the
// only thing the read can object to; the ASSERT_NE makes sure the byte really differs.
TEST_P(OneByteChangeTest, IsDetected) {
    const DamageCase& c = GetParam();
    ClubLines lines = InitialClubLines();
    lines[0] = MemberLine("Anna", 1.5, 12, 40, PasswordCode("abc"));
    RecomputeCheck(lines);
    QByteArray& target = lines[c.line - 1];
    ASSERT_NE(target[c.column - 1], c.byte);
    target[c.column - 1] = c.byte;
    const ClubRead read = ParseClubBytes(ClubFileBytes(lines));
    EXPECT_EQ(read.outcome, ClubRead::Outcome::Damaged);
    EXPECT_FALSE(read.problem.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, OneByteChangeTest,
                         ::testing::Values(DamageCase{"score", 1, 44, '9'}, DamageCase{"topTen", 6, 26, '1'},
                                           DamageCase{"evenPosition", 1, 2, 'o'},
                                           DamageCase{"marker", 16, 1, 'g'},
                                           DamageCase{"markerSecond", 16, 2, '{'},
                                           DamageCase{"checkLine", 17, 28, '0'}),
                         [](const auto& info) { return std::string(info.param.what); });

// A plain sum of all bytes cannot see this swap.
TEST(ClubGuard, SwappedBytesAreCaughtByThePositionSums) {
    ClubLines lines = InitialClubLines();
    lines[0] = MemberLine("Anna", 1.5, 12, 40, PasswordCode("abc"));
    RecomputeCheck(lines);
    std::swap(lines[0][0], lines[0][1]);  // the same bytes: only the even-position sum changes
    EXPECT_EQ(ParseClubBytes(ClubFileBytes(lines)).outcome, ClubRead::Outcome::Damaged);
}

struct ShapeCase {
    const char* what;
    QByteArray bytes;
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, IsDamaged) {
    EXPECT_EQ(ParseClubBytes(GetParam().bytes).outcome, ClubRead::Outcome::Damaged);
}

QByteArray InitialBytes() { return ClubFileBytes(InitialClubLines()); }

// sixteenLines cuts the file where the check line begins, eighteenLines adds a line after it, and
// shortMemberLine drops one byte from the first member line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeTest,
    ::testing::Values(ShapeCase{"empty", QByteArray()},
                      ShapeCase{"sixteenLines", InitialBytes().left(InitialBytes().lastIndexOf("0VARDL"))},
                      ShapeCase{"eighteenLines", InitialBytes() + "extra\r\n"},
                      ShapeCase{"shortMemberLine", InitialBytes().remove(3, 1)},
                      ShapeCase{"binary", QByteArray(2000, '\0')}),
    [](const auto& info) { return std::string(info.param.what); });

// The first call drops only the last CRLF; replace then changes bytes in place, so the second call
// gets every CRLF turned into LF.
TEST(ClubGuard, LineEndsOfLfAloneAndAMissingLastEndAreAccepted) {
    QByteArray bytes = InitialBytes();
    EXPECT_EQ(ParseClubBytes(bytes.left(bytes.size() - 2)).outcome, ClubRead::Outcome::Sound);
    EXPECT_EQ(ParseClubBytes(bytes.replace("\r\n", "\n")).outcome, ClubRead::Outcome::Sound);
}

// A folder at the path reads as Unreadable, not Missing, and a sound file under another name reads
// as Sound.
TEST_F(ClubFileTest, ReadingTellsMissingUnreadableAndSound) {
    EXPECT_EQ(ReadClubFile(Path()).outcome, ClubRead::Outcome::Missing);
    ASSERT_TRUE(QDir(folder_.path()).mkdir("Vardle.clb"));
    EXPECT_EQ(ReadClubFile(Path()).outcome, ClubRead::Outcome::Unreadable);
    WriteClub(InitialClubLines(), Path("Vardle.net"));
    EXPECT_EQ(ReadClubFile(Path("Vardle.net")).outcome, ClubRead::Outcome::Sound);
}

struct RatingCase {
    const char* what;
    int kon, score;
    double ratingBeg;
    int konBeg;
    double expected;
};

class ComputeRatingTest : public ::testing::TestWithParam<RatingCase> {};

// The rating is (ratingBeg × konBeg + score / 20) / kon, rounded to six decimals and held within
// ±99.99; for example -100 / 20 / 4 = -1.25. With kon 0 the start rating comes back unchanged.
TEST_P(ComputeRatingTest, AveragesGameScoresOverTwentyByDeals) {
    const RatingCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ComputeRating(c.kon, c.score, c.ratingBeg, c.konBeg), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeRatingTest,
    ::testing::Values(RatingCase{"firstGame", 10, 100, 0, 0, 0.5},
                      RatingCase{"carriesTheStart", 20, 40, 1.0, 10, 0.6},           // (10 + 2) / 20
                      RatingCase{"roundsToSixDecimals", 3, 1, 0, 0, 0.016667},       // 0.05 / 3
                      RatingCase{"negative", 4, -100, 0, 0, -1.25},
                      RatingCase{"clampedHigh", 1, 2400, 0, 0, 99.99},              // 120
                      RatingCase{"clampedLow", 1, -2400, 0, 0, -99.99},
                      RatingCase{"tinyNegativeIsZero", 1000000, -8, 0, 0, 0.0},      // -0.0000004
                      RatingCase{"noDealsKeepsTheStart", 0, 0, 2.5, 0, 2.5}),
    [](const auto& info) { return std::string(info.param.what); });

// The rounded result is +0, not -0, so the tiny negative average leaves no sign behind.
TEST(ComputeRating, TinyNegativeHasNoSign) {
    EXPECT_FALSE(std::signbit(ComputeRating(1000000, -8, 0, 0)));
}

// This overload reads konBeg from the current player's KonBeg, a 7-character text field parsed as
// 10, so (1.0 × 10 + 40 / 20) / 20 = 0.6.
TEST_F(ClubFileTest, ComputeRatingTakesKonBegOfTheCurrentPlayer) {
    CurrentClubPlayer().KonBeg = "     10";
    EXPECT_DOUBLE_EQ(ComputeRating(20, 40, 1.0), 0.6);
}

}  // namespace
}  // namespace vardle
