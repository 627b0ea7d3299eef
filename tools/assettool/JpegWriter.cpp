// One baseline JPEG, made in full in memory and only then written, so a failed run leaves no
// half file behind.
#include "tools/assettool/JpegWriter.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "tools/assettool/Files.h"

namespace assettool {

// Encodes a picture row by row into a memory buffer that libjpeg grows, then hands the finished
// bytes to the file writer. An empty picture fails before libjpeg is set up, and then no file is
// touched.
bool JpegWriter::write(const Picture& picture, const std::string& path) {
    std::vector<uint8_t> encoded;
    return encode(picture, encoded) && Files::writeAll(path, encoded.data(), encoded.size());
}

bool JpegWriter::encode(const Picture& picture, std::vector<uint8_t>& out) {
    out.clear();
    if (picture.nWidth <= 0 || picture.nHeight <= 0) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(picture.nWidth);
    cinfo.image_height = static_cast<JDIMENSION>(picture.nHeight);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set before; they also reset the tables, so
    // the quality comes after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(picture.nWidth) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = picture.rgba.data() + static_cast<size_t>(cinfo.next_scanline) * picture.nWidth * 4;
        for (int x = 0; x < picture.nWidth; ++x) {
            const int a = src[x * 4 + 3];
            // Blends over white: black at alpha 128 gives 255 * 127 / 255 = 127, and alpha 0 gives
            // 255.
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = static_cast<uint8_t>((src[x * 4 + c] * a + 255 * (255 - a)) / 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The buffer and size are final only after jpeg_finish_compress. The buffer came from malloc
    // inside libjpeg, so it is copied and then freed here.
    out.assign(buffer, buffer + size);
    std::free(buffer);
    return !out.empty();
}

}  // namespace assettool
