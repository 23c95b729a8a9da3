// Bytes reaching the club server's HTTP side: fed in pieces of any size, they give whole requests or
// a refusal, never a fault, and nothing the reader keeps grows past its limits.
#include "server/http_request.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using vardle::server::HttpRequestReader;
    const vardle::server::HttpLimits limits{512, 8, 1024};
    HttpRequestReader reader(limits);
    const char* bytes = reinterpret_cast<const char*>(data);
    // The first byte chooses the piece size, so splits at every place are tried.
    const size_t piece = size > 0 ? 1 + data[0] % 64 : 1;
    for (size_t at = size > 0 ? 1 : 0; at < size;) {
        const size_t room = size_t(reader.room());
        const size_t take = std::min({piece, size - at, room});
        if (take == 0) break;
        reader.append(bytes + at, qsizetype(take));
        at += take;
        reader.wantsContinue();
        for (int round = 0; round < 64; ++round) {
            HttpRequestReader::Result result = reader.next();
            if (result.outcome == HttpRequestReader::Outcome::NeedMore) break;
            if (result.outcome == HttpRequestReader::Outcome::Refused) {
                if (result.status < 400 || result.status > 505) std::abort();
                return 0;
            }
            if (result.request.body.size() > limits.mostBodyBytes) std::abort();
            if (result.request.headers.size() > limits.mostHeaders) std::abort();
            if (result.request.method.isEmpty() || result.request.target.isEmpty()) std::abort();
        }
    }
    return 0;
}
