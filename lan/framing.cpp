/*
 * Cuts a received byte stream into frames. Append stores bytes up to Capacity. Measure identifies
 * the front frame's kind and length from its first byte and known prefixes, and Next removes one
 * complete frame. Overflow or unrecognised bytes set broken_. After that the reader yields nothing
 * more, and the stream is never resynchronised.
 */
#include "framing.h"

#include <algorithm>

namespace vardle::lan {
namespace {

// The bytes seen so far agree with `text` as far as they go.
bool Agrees(std::string_view seen, std::string_view text) {
    // Comparing only the common length lets a prefix match while it is still arriving; for
    // example, seen "con" agrees with "connect".
    const std::size_t n = std::min(seen.size(), text.size());
    return seen.substr(0, n) == text.substr(0, n);
}

}  // namespace

bool FrameReader::Append(std::string_view bytes) {
    // Bytes that do not all fit are refused as a whole and break the stream; no tail is dropped.
    if (broken_ || bytes.size() > Room()) {
        broken_ = true;
        return false;
    }
    buffer_.append(bytes);
    return true;
}

FrameReader::Scan FrameReader::Measure(std::size_t& length, FrameKind& kind) const {
    const std::string_view b = buffer_;
    auto fixed = [&](std::string_view prefix, std::size_t size, FrameKind k) {
        if (!Agrees(b, prefix)) return Scan::Garbage;
        length = size;
        kind = k;
        return b.size() >= size ? Scan::Complete : Scan::Incomplete;
    };
    // b[0] needs a non-empty buffer, which Next checks before calling.
    switch (b[0]) {
    case 'h': return fixed("h", GameMessageLength, FrameKind::Game);
    case 's': {
        const std::size_t end = b.substr(0, MostChatLength).find(ChatEnd);
        // Without ChatEnd in the first MostChatLength bytes, a shorter buffer waits for more, and
        // a buffer that long is garbage.
        if (end == std::string_view::npos) return b.size() >= MostChatLength ? Scan::Garbage : Scan::Incomplete;
        length = end + ChatEnd.size();
        kind = FrameKind::Chat;
        return Scan::Complete;
    }
    default: break;
    }
    // Game and chat frames come from both sides; besides them, a client may send only the join
    // request.
    if (sender_ == Sender::Client) return b[0] == 'q' ? fixed(JoinPrefix, JoinLength, FrameKind::Join) : Scan::Garbage;
    switch (b[0]) {
    case 'b': return fixed("b", DealLength, FrameKind::Deal);
    case 'a': return fixed(AbortText, AbortText.size(), FrameKind::Abort);
    case 'c':
        // The connect texts differ only at their eighth byte, so a shorter buffer can only be
        // checked against the shared word.
        if (b.size() < 8) return Agrees(b, "connect") ? Scan::Incomplete : Scan::Garbage;
        if (Agrees(b, "connect2+")) return fixed("connect2+", AcceptLength, FrameKind::Accept);
        if (Agrees(b, "connect3+")) return fixed("connect3+", JoinedLength, FrameKind::Joined);
        // Any other text starting with the shared word is measured against "connect4+" and is
        // Garbage if it disagrees.
        return fixed("connect4+", JoinedLength, FrameKind::Joined);
    default: return Scan::Garbage;
    }
}

std::optional<Frame> FrameReader::Next() {
    if (broken_ || buffer_.empty()) return std::nullopt;
    std::size_t length = 0;
    FrameKind kind = FrameKind::Game;
    switch (Measure(length, kind)) {
    case Scan::Garbage: broken_ = true; return std::nullopt;
    case Scan::Incomplete: return std::nullopt;
    case Scan::Complete: break;
    }
    Frame frame{kind, buffer_.substr(0, length)};
    // Only the taken frame is removed; bytes behind it stay for the next call.
    buffer_.erase(0, length);
    return frame;
}

}  // namespace vardle::lan
