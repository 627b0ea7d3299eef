// PNG (libpng) and JPEG (libjpeg-turbo) decoding and encoding, hardened against bad files.
#include "engine/render/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Turns PNG and JPEG bytes into RGBA8 pixels with premultiplied alpha, and writes such pixels back
// out. Loading funnels from path to bytes to a format check on the first bytes, then to one
// decoder, which fills m_pixels and sets the size only as its last step. Both codec libraries
// report errors by jumping back to a setjmp block in the calling method, which frees the codec,
// empties the image or removes the half-written file, and logs once. Error text and row pointers
// live in heap structs so that they survive the jump.
void premultiply(std::vector<uint8_t>& pixels) {
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned a = pixels[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
    }
}

// Straight alpha for file formats that expect it.
std::vector<uint8_t> unpremultiplied(const std::vector<uint8_t>& pixels) {
    // Works on a copy because the callers are const and the image must stay premultiplied. The
    // trip is not lossless: 200 at alpha 128 is stored as (25600 + 127) / 255 = 100 and comes back
    // as (25500 + 64) / 128 = 199.
    std::vector<uint8_t> out(pixels);
    for (size_t i = 0; i + 3 < out.size(); i += 4) {
        unsigned a = out[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            // Alpha 0 has no colour left to recover and would divide by zero, so it gives black.
            // Pixels edited through getPixels() may hold a channel above its alpha, for example
            // 200 at alpha 100, which yields 510 and is held to 255 on the next line.
            unsigned v = a == 0 ? 0 : (out[i + c] * 255u + a / 2) / a;
            out[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
    return out;
}

// Writes why into reason (at least 96 bytes) when the size is refused.
bool sizeAllowed(unsigned long width, unsigned long height, char* reason, size_t reasonSize) {
    // Zero sizes are refused first, so a caller that gets true can rely on at least one pixel. The
    // product below is taken in unsigned long long so that it cannot wrap where unsigned long has
    // 32 bits. The limits are inclusive: 4096x4096 needs 67108864 bytes, exactly kMaxDecodedBytes,
    // and passes.
    if (width == 0 || height == 0) {
        std::snprintf(reason, reasonSize, "empty picture");
        return false;
    }
    if (width > static_cast<unsigned long>(Image::kMaxDimension) ||
        height > static_cast<unsigned long>(Image::kMaxDimension) ||
        static_cast<unsigned long long>(width) * height * 4 > Image::kMaxDecodedBytes) {
        std::snprintf(reason, reasonSize, "%lux%lu is larger than allowed", width, height);
        return false;
    }
    return true;
}

// ---- libpng glue: errors jump back to the caller with the message kept, warnings are dropped ----

struct PngState {
    // Shared by reading and writing. Reading uses data, length and offset as a cursor over the
    // caller's bytes, which are not owned here; writing leaves them unset and needs only the
    // message and the rows.
    const uint8_t* data = nullptr;
    size_t length = 0;
    size_t offset = 0;
    char message[256] = {0};
    // Kept apart from message because pngError formats its argument into message, and snprintf
    // must not read from the buffer it writes.
    char reason[128] = {0};
    std::vector<png_bytep> rows;
};

// libpng requires that an error handler does not return. The text is copied into the state before
// the jump, since the pointer may lead to storage that is gone afterwards.
void pngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message ? message : "PNG error");
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    // offset never passes length, so the subtraction cannot wrap, whereas offset + count could for
    // a huge count. png_error does not return, so the copy below is reached only when all the
    // bytes are there.
    if (count > state->length - state->offset) png_error(png, "file is truncated");
    std::memcpy(out, state->data + state->offset, count);
    state->offset += count;
}

// ---- libjpeg glue: the default handler exits the process, ours jumps back instead ----

struct JpegErrors {
    // Must stay the first member: libjpeg hands back a pointer to the manager, and jpegErrorExit
    // casts it to the whole struct.
    jpeg_error_mgr manager;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// A warning means the data is corrupt or cut short (libjpeg would paint grey); refuse it.
void jpegEmitMessage(j_common_ptr info, int level) {
    // libjpeg passes -1 for a warning and 0 or more for trace messages, so traces are ignored and
    // a warning ends the decode through the same jump as an error.
    if (level < 0) jpegErrorExit(info);
}

void jpegOutputMessage(j_common_ptr) {}

// Has to run before the codec struct is created, because creation can already report an error
// through info->err. The errors object must outlive the codec, which keeps a pointer into it.
void installJpegErrors(JpegErrors* errors, j_common_ptr info) {
    info->err = jpeg_std_error(&errors->manager);
    errors->manager.error_exit = jpegErrorExit;
    errors->manager.emit_message = jpegEmitMessage;
    errors->manager.output_message = jpegOutputMessage;
    errors->message[0] = '\0';
}

bool hasExtension(const std::string& path, const char* extension) {
    // The extension must be given in lower case, since only the path's characters are folded. The
    // folding is plain ASCII, so the locale has no say: "A.PNG" matches ".png".
    size_t n = std::strlen(extension);
    if (path.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = path[path.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != extension[i]) return false;
    }
    return true;
}

}  // namespace

Image::Format Image::detectFormat(const uint8_t* data, size_t length) {
    // The length tests keep the signature checks inside the buffer, and null data falls through to
    // Unknown.
    if (data && length >= 8 && png_sig_cmp(const_cast<png_bytep>(data), 0, 8) == 0) return Format::Png;
    if (data && length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::Jpeg;
    return Format::Unknown;
}

bool Image::initWithFile(const std::string& path) {
    // Emptied before anything can fail, so that a failed load doesn't leave the previous picture
    // behind.
    m_pixels.clear();
    m_nWidth = m_nHeight = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        log(LogLevel::Error, "Image: cannot open '%s'", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes;
    bool tooLarge = false;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        long size = std::ftell(file);
        // ftell gives -1 on failure, which is handled like an oversized file. The size is checked
        // before the resize, so a huge file costs no memory.
        if (size < 0 || static_cast<unsigned long>(size) > kMaxFileBytes) {
            tooLarge = true;
        } else {
            bytes.resize(static_cast<size_t>(size));
            std::rewind(file);
            // After a short read the partial bytes are dropped. The empty buffer then goes to
            // initWithData, which refuses it with its own log line; a failed seek ends the same
            // way.
            if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) bytes.clear();
        }
    }
    std::fclose(file);
    if (tooLarge) {
        log(LogLevel::Error, "Image: refused '%s': file is larger than allowed", path.c_str());
        return false;
    }
    return initWithData(bytes.data(), bytes.size(), path);
}

bool Image::initWithData(const uint8_t* data, size_t length, const std::string& what) {
    m_pixels.clear();
    m_nWidth = m_nHeight = 0;
    switch (detectFormat(data, length)) {
        case Format::Png: return decodePng(data, length, what);
        case Format::Jpeg: return decodeJpeg(data, length, what);
        case Format::Unknown: break;
    }
    log(LogLevel::Error, "Image: refused '%s': neither PNG nor JPEG", what.c_str());
    return false;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    m_pixels.clear();
    m_nWidth = m_nHeight = 0;
    char reason[128];
    // rgba must hold width * height * 4 bytes and must not point into this image, whose pixels
    // have just been cleared. The sign tests come before sizeAllowed because it takes unsigned
    // values.
    if (!rgba || width <= 0 || height <= 0 || !sizeAllowed(width, height, reason, sizeof reason)) {
        log(LogLevel::Error, "Image: refused raw pixels %dx%d", width, height);
        return false;
    }
    m_pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    if (!premultiplied) premultiply(m_pixels);
    m_nWidth = width;
    m_nHeight = height;
    return true;
}

bool Image::decodePng(const uint8_t* data, size_t length, const std::string& what) {
    // Everything touched after setjmp lives behind pointers, so a longjmp leaves it well defined.
    std::unique_ptr<PngState> state(new PngState());
    state->data = data;
    state->length = length;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state.get(), pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        if (png) png_destroy_read_struct(&png, nullptr, nullptr);
        log(LogLevel::Error, "Image: refused '%s': out of memory", what.c_str());
        return false;
    }
    // Every libpng error raised below lands here. png and info are not changed after this point,
    // which is why their values can still be used to free the structs.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        m_pixels.clear();
        m_nWidth = m_nHeight = 0;
        log(LogLevel::Error, "Image: refused '%s': %s", what.c_str(), state->message);
        return false;
    }
    png_set_user_limits(png, kMaxDimension, kMaxDimension);
    png_set_read_fn(png, state.get(), pngRead);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    // Runs before m_pixels is sized, so a header that claims a vast picture allocates no pixel
    // memory.
    if (!sizeAllowed(width, height, state->reason, sizeof state->reason)) png_error(png, state->reason);
    bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    // The steps from here bring every colour type to four 8-bit channels. A 4-bit palette picture
    // with tRNS becomes RGB, then gains alpha from tRNS; one without tRNS gets a constant 255 as
    // its fourth byte from the filler.
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // libpng writes this many bytes into each row, while the row pointers below are width * 4
    // apart. Any other layout would run past the end of m_pixels, so it has to stop here.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected pixel layout");
    m_pixels.resize(static_cast<size_t>(width) * height * 4);
    state->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) state->rows[y] = m_pixels.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, state->rows.data());
    // Reads on to the end chunk, so a file cut off after its last pixel row is refused too.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    if (alpha) premultiply(m_pixels);
    m_nWidth = static_cast<int>(width);
    m_nHeight = static_cast<int>(height);
    return true;
}

bool Image::decodeJpeg(const uint8_t* data, size_t length, const std::string& what) {
    std::unique_ptr<jpeg_decompress_struct> info(new jpeg_decompress_struct());
    std::unique_ptr<JpegErrors> errors(new JpegErrors());
    installJpegErrors(errors.get(), reinterpret_cast<j_common_ptr>(info.get()));
    // The structs were value-initialised, so jpeg_destroy_decompress finds a null memory manager
    // and does nothing if creation itself failed.
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(info.get());
        m_pixels.clear();
        m_nWidth = m_nHeight = 0;
        log(LogLevel::Error, "Image: refused '%s': %s", what.c_str(), errors->message);
        return false;
    }
    jpeg_create_decompress(info.get());
    jpeg_mem_src(info.get(), const_cast<unsigned char*>(data), static_cast<unsigned long>(length));
    jpeg_read_header(info.get(), TRUE);
    if (!sizeAllowed(info->image_width, info->image_height, errors->message, sizeof errors->message)) {
        // The reason is already in errors->message, so this jumps straight to the cleanup above
        // without libjpeg's formatter overwriting it.
        std::longjmp(errors->jump, 1);
    }
    // Has to sit between reading the header, which picks a default, and starting the decode. This
    // libjpeg-turbo format fills alpha with 255, so no premultiplying is needed afterwards.
    info->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(info.get());
    size_t width = info->output_width, height = info->output_height;
    m_pixels.resize(width * height * 4);
    // libjpeg advances output_scanline itself, and the row pointer is worked out from it on each
    // turn.
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = m_pixels.data() + static_cast<size_t>(info->output_scanline) * width * 4;
        jpeg_read_scanlines(info.get(), &row, 1);
    }
    jpeg_finish_decompress(info.get());
    jpeg_destroy_decompress(info.get());
    m_nWidth = static_cast<int>(width);
    m_nHeight = static_cast<int>(height);
    return true;
}

bool Image::saveToFile(const std::string& path) const {
    if (hasExtension(path, ".png")) return saveToPng(path);
    if (hasExtension(path, ".jpg") || hasExtension(path, ".jpeg")) return saveToJpeg(path);
    log(LogLevel::Error, "Image: cannot save '%s': unknown extension", path.c_str());
    return false;
}

bool Image::saveToPng(const std::string& path) const {
    // Tested before fopen, because opening with "wb" would wipe an existing file of that name.
    if (isEmpty()) {
        log(LogLevel::Error, "Image: cannot save '%s': empty image", path.c_str());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        log(LogLevel::Error, "Image: cannot write '%s'", path.c_str());
        return false;
    }
    std::unique_ptr<PngState> state(new PngState());
    // Built before setjmp, so a jump back skips no constructor and the vector is still released
    // normally on return.
    std::vector<uint8_t> straight = unpremultiplied(m_pixels);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state.get(), pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        if (png) png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        std::remove(path.c_str());
        log(LogLevel::Error, "Image: cannot write '%s': out of memory", path.c_str());
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(path.c_str());
        log(LogLevel::Error, "Image: cannot write '%s': %s", path.c_str(), state->message);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, m_nWidth, m_nHeight, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    state->rows.resize(m_nHeight);
    for (int y = 0; y < m_nHeight; ++y) state->rows[y] = straight.data() + static_cast<size_t>(y) * m_nWidth * 4;
    png_write_image(png, state->rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose writes out what is still buffered, so a full disk may show up only here. The file is
    // then removed rather than left cut short.
    bool ok = std::fclose(file) == 0;
    if (!ok) {
        std::remove(path.c_str());
        log(LogLevel::Error, "Image: cannot write '%s'", path.c_str());
    }
    return ok;
}

bool Image::saveToJpeg(const std::string& path, int quality) const {
    if (isEmpty()) {
        log(LogLevel::Error, "Image: cannot save '%s': empty image", path.c_str());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        log(LogLevel::Error, "Image: cannot write '%s'", path.c_str());
        return false;
    }
    // Premultiplied colour is the picture over black, which is what an opaque format shows.
    std::unique_ptr<jpeg_compress_struct> info(new jpeg_compress_struct());
    std::unique_ptr<JpegErrors> errors(new JpegErrors());
    installJpegErrors(errors.get(), reinterpret_cast<j_common_ptr>(info.get()));
    if (setjmp(errors->jump)) {
        jpeg_destroy_compress(info.get());
        std::fclose(file);
        std::remove(path.c_str());
        log(LogLevel::Error, "Image: cannot write '%s': %s", path.c_str(), errors->message);
        return false;
    }
    jpeg_create_compress(info.get());
    jpeg_stdio_dest(info.get(), file);
    info->image_width = static_cast<JDIMENSION>(m_nWidth);
    info->image_height = static_cast<JDIMENSION>(m_nHeight);
    info->input_components = 4;
    // The X format tells libjpeg-turbo to skip the fourth byte. It must be set before
    // jpeg_set_defaults, which derives the file's colour space from it.
    info->in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(info.get());
    jpeg_set_quality(info.get(), quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
    jpeg_start_compress(info.get(), TRUE);
    while (info->next_scanline < info->image_height) {
        // The cast is needed because libjpeg takes rows as non-const; compression only reads them.
        JSAMPROW row = const_cast<uint8_t*>(m_pixels.data()) + static_cast<size_t>(info->next_scanline) * m_nWidth * 4;
        jpeg_write_scanlines(info.get(), &row, 1);
    }
    jpeg_finish_compress(info.get());
    jpeg_destroy_compress(info.get());
    bool ok = std::fclose(file) == 0;
    if (!ok) {
        std::remove(path.c_str());
        log(LogLevel::Error, "Image: cannot write '%s'", path.c_str());
    }
    return ok;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return Color4B(0, 0, 0, 0);
    // With a width of 10, the pixel at 3,2 starts at byte (2 * 10 + 3) * 4 = 92. This relies on
    // m_pixels keeping its size when it is edited through getPixels().
    const uint8_t* p = m_pixels.data() + (static_cast<size_t>(y) * m_nWidth + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::flipVertically() {
    size_t stride = static_cast<size_t>(m_nWidth) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows in pairs from the outside in. A height of 5 swaps 0 with 4 and 1 with 3 and
    // leaves row 2; an empty image starts with bottom at -1 and does nothing.
    for (int top = 0, bottom = m_nHeight - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = m_pixels.data() + top * stride;
        uint8_t* b = m_pixels.data() + bottom * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace engine
