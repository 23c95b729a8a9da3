#pragma once
// Whole messages out of a TCP stream. TCP splits and joins at any byte, so each side keeps what
// it has received and takes out only complete messages: nine bytes for a game message, 112 for a
// deal, the fixed connection texts, and a chat text up to its CR LF. A byte that cannot begin or
// continue any message the other side may send marks the stream broken.
#include <optional>
#include <string_view>

#include "wire.h"

namespace vardle::lan {

enum class FrameKind { Join, Accept, Joined, Abort, Deal, Game, Chat };

struct Frame {
    FrameKind kind;
    Bytes bytes;
};

// Whose messages a reader takes: the host reads a client's, a client reads the host's.
enum class Sender { Client, Host };

class FrameReader {
public:
    // At most this many bytes wait in a reader; the sockets hand over no more than they fit.
    static constexpr std::size_t Capacity = 4096;

    explicit FrameReader(Sender sender) : sender_(sender) {}
    // Room for this many more bytes.
    std::size_t Room() const { return Capacity - buffer_.size(); }
    // Takes received bytes; false (and broken) when they do not fit the room.
    bool Append(std::string_view bytes);
    // The next complete message, or nothing while it is incomplete or the stream is broken.
    std::optional<Frame> Next();
    bool Broken() const { return broken_; }
    std::size_t Waiting() const { return buffer_.size(); }

private:
    enum class Scan { Complete, Incomplete, Garbage };
    Scan Measure(std::size_t& length, FrameKind& kind) const;
    Sender sender_;
    Bytes buffer_;
    bool broken_ = false;
};

}  // namespace vardle::lan
