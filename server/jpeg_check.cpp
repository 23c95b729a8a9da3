#include "server/jpeg_check.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

namespace vardle::server {
namespace {

// Real encoders write about ten scans; thousands of tiny ones only make the decode slow.
constexpr int MostScans = 100;

// libjpeg's error manager with the place to jump back to: libjpeg's own error handling ends the
// process, and a warning would let a damaged picture through.
struct Refusal {
    jpeg_error_mgr manager;  // first, so that libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf back;
};

[[noreturn]] void Refuse(j_common_ptr info) { std::longjmp(reinterpret_cast<Refusal*>(info->err)->back, 1); }

// Level -1 is a warning about the data (premature end, corrupt data, extraneous bytes); the rest
// are traces.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0) Refuse(info);
}

void Silent(j_common_ptr) {}

void LimitScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MostScans) Refuse(info);
}

// Decodes every scanline; libjpeg jumps out of here on any complaint, so nothing in this frame
// may need a destructor.
bool DecodesWhole(jpeg_decompress_struct& info, const QByteArray& bytes, int width, int height) {
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    // The size is checked before anything is decoded, so the memory taken is that of the photo.
    if (info.image_width != JDIMENSION(width) || info.image_height != JDIMENSION(height)) return false;
    if (!jpeg_start_decompress(&info)) return false;
    JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * JDIMENSION(info.output_components), 1);
    while (info.output_scanline < info.output_height)
        if (jpeg_read_scanlines(&info, line, 1) != 1) return false;
    if (!jpeg_finish_decompress(&info)) return false;
    // Nothing may follow the end of the picture: a photo is served as it was stored.
    return info.src->bytes_in_buffer == 0;
}

}  // namespace

bool IsWholeJpeg(const QByteArray& bytes, int width, int height) {
    if (bytes.isEmpty() || width <= 0 || height <= 0) return false;
    jpeg_decompress_struct info{};
    Refusal refusal{};
    jpeg_progress_mgr progress{};
    info.err = jpeg_std_error(&refusal.manager);
    refusal.manager.error_exit = Refuse;
    refusal.manager.emit_message = OnMessage;
    refusal.manager.output_message = Silent;
    progress.progress_monitor = LimitScans;
    if (setjmp(refusal.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    const bool whole = DecodesWhole(info, bytes, width, height);
    jpeg_destroy_decompress(&info);
    return whole;
}

}  // namespace vardle::server
