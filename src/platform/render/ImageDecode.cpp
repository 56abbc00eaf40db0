/*
 * Recognises PNG and JPEG pictures by their first bytes and either reads just their size or
 * decodes them to RGBA, four bytes a pixel. probeImage() and decodeImage() both check the byte
 * count before they look at the content and the dimensions before they accept a picture. Decoding
 * passes to libpng or libjpeg; libjpeg's errors leave through longjmp, so its work sits in
 * readJpeg(), which hands back a plain outcome that decodeJpeg() turns into a message.
 */
#include "platform/render/ImageDecode.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace mw::image {
namespace {

// Works in 64 bits, since 65536 x 65536 is already 4294967296 and would not fit in 32. The sides
// are tested before they are multiplied.
bool sizeOk(int64_t w, int64_t h, const Limits& l, std::string& error) {
    if (w <= 0 || h <= 0 || w > l.maxSide || h > l.maxSide || w * h > l.maxPixels) {
        error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is too large";
        return false;
    }
    return true;
}

bool decodePng(const uint8_t* data, size_t size, Pixels& out, std::string& error, const Limits& l) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    // libpng's simplified interface expects a zeroed struct with the version filled in before the
    // first call.
    img.version = PNG_IMAGE_VERSION;
    // libpng frees the image itself when it reports a failure.
    if (!png_image_begin_read_from_memory(&img, data, size)) {
        error = std::string("not a readable PNG (") + img.message + ")";
        return false;
    }
    // Only the header has been read so far, so an oversized picture is turned away before memory
    // for its pixels is taken. libpng reported no failure here, so the image must be freed by
    // hand.
    if (!sizeOk(img.width, img.height, l, error)) {
        png_image_free(&img);
        return false;
    }
    // Makes libpng convert whatever the file holds to 8-bit RGBA. It has to be set before
    // PNG_IMAGE_SIZE, which works from the format: 10 x 10 pixels need 400 bytes.
    img.format = PNG_FORMAT_RGBA;
    out.rgba.assign(PNG_IMAGE_SIZE(img), 0);
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        error = std::string("not a readable PNG (") + img.message + ")";
        out.rgba.clear();
        return false;
    }
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    return true;
}

// libjpeg reports errors by calling error_exit, which must not return: jump back out.
struct JpegErrors {
    // Must stay the first member: libjpeg only knows a pointer to mgr, and jpegFail() casts it
    // back to the whole struct.
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpegFail(j_common_ptr c) {
    auto* e = reinterpret_cast<JpegErrors*>(c->err);
    (*c->err->format_message)(c, e->message);
    std::longjmp(e->jump, 1);
}
void jpegQuiet(j_common_ptr, int) {}  // warnings (corrupt data it can step over) stay silent

// A progressive file can hold thousands of tiny scans, each a pass over the whole picture.
constexpr int kMaxScans = 500;
void jpegProgress(j_common_ptr c) {
    auto* d = reinterpret_cast<j_decompress_ptr>(c);
    // Leaves the same way as jpegFail(), with its own message, so readJpeg() handles both in one
    // place.
    if (d->input_scan_number > kMaxScans) {
        auto* e = reinterpret_cast<JpegErrors*>(c->err);
        std::snprintf(e->message, sizeof e->message, "more than %d scans", kMaxScans);
        std::longjmp(e->jump, 1);
    }
}

// What went wrong inside the libjpeg frame, told outside it.
enum class JpegOutcome { Ok, Unreadable, TooLarge, Layout };

// All of libjpeg's work. No C++ object with a destructor lives in this frame past setjmp (the
// jump skips none), and no string is built here: GCC warns that its locals might be clobbered.
JpegOutcome readJpeg(const uint8_t* data, size_t size, Pixels& out, JpegErrors& jerr, const Limits& l,
                     int64_t& w, int64_t& h) {
    jpeg_decompress_struct cinfo;
    jpeg_progress_mgr progress;
    std::memset(&cinfo, 0, sizeof cinfo);
    // The error handlers go in before jpeg_create_decompress(), which can already report an error
    // through them.
    cinfo.err = jpeg_std_error(&jerr.mgr);
    jerr.mgr.error_exit = jpegFail;
    jerr.mgr.emit_message = jpegQuiet;
    jerr.message[0] = '\0';
    // Every libjpeg failure below lands here a second time, with a nonzero result. cinfo was
    // zeroed beforehand, so destroying it works even if creating it was what failed.
    if (setjmp(jerr.jump)) {
        jpeg_destroy_decompress(&cinfo);
        out.rgba.clear();
        return JpegOutcome::Unreadable;
    }
    // Notes the size in w and h even when it is refused, because decodeJpeg() needs the numbers
    // for its message.
    auto fits = [&](int64_t pw, int64_t ph) {
        w = pw;
        h = ph;
        return pw > 0 && ph > 0 && pw <= l.maxSide && ph <= l.maxSide && pw * ph <= l.maxPixels;
    };
    jpeg_create_decompress(&cinfo);
    // Sets a 256 MiB limit for libjpeg's own memory manager, which exists only after the create
    // call. The pixels in out.rgba are not part of it.
    cinfo.mem->max_memory_to_use = 256L << 20;
    progress.progress_monitor = jpegProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (!fits(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return JpegOutcome::TooLarge;
    }
    // Set between reading the header, which picks a default, and starting the decompression, which
    // fixes the choice.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 4) {
        jpeg_destroy_decompress(&cinfo);
        return JpegOutcome::Layout;
    }
    // Checks the output size as well, since that is what the allocation below is based on.
    if (!fits(cinfo.output_width, cinfo.output_height)) {
        jpeg_destroy_decompress(&cinfo);
        return JpegOutcome::TooLarge;
    }
    const size_t stride = static_cast<size_t>(cinfo.output_width) * 4;
    out.rgba.assign(stride * cinfo.output_height, 0);
    // jpeg_read_scanlines() advances output_scanline, so the row pointer is worked out afresh each
    // time round.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.rgba.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return JpegOutcome::Ok;
}

bool decodeJpeg(const uint8_t* data, size_t size, Pixels& out, std::string& error, const Limits& l) {
    JpegErrors jerr;
    int64_t w = 0, h = 0;
    switch (readJpeg(data, size, out, jerr, l, w, h)) {
        case JpegOutcome::Ok:
            return true;
        case JpegOutcome::Unreadable:
            error = std::string("not a readable JPEG (") + jerr.message + ")";
            return false;
        case JpegOutcome::TooLarge:
            // Called for its message only; the size is already known to be refused.
            sizeOk(w, h, l, error);
            return false;
        case JpegOutcome::Layout:
            error = "unsupported JPEG colour layout";
            return false;
    }
    return false;
}

}  // namespace

// The frame header (SOFn) of a JPEG: walks the marker segments up to it.
static bool jpegSize(const uint8_t* d, size_t n, int& w, int& h) {
    // Skips the two-byte start marker, which probeImage() has already matched.
    size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF) return false;
        const uint8_t m = d[i + 1];
        if (m == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (m == 0xD8 || (m >= 0xD0 && m <= 0xD7) || m == 0x01) {  // no length
            i += 2;
            continue;
        }
        // The length is big-endian and counts its own two bytes but not the marker: 00 10 is 16,
        // so the next marker is 18 bytes on.
        const size_t len = static_cast<size_t>(d[i + 2]) << 8 | d[i + 3];
        if (len < 2 || i + 2 + len > n) return false;
        // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditions).
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            // Seven bytes cover the length, precision, height and width, so the reads up to d[i +
            // 8] stay inside the data. Height comes first: 04 38 is 1080.
            if (len < 7) return false;
            h = d[i + 5] << 8 | d[i + 6];
            w = d[i + 7] << 8 | d[i + 8];
            return true;
        }
        if (m == 0xDA || m == 0xD9) return false;  // scan data before any frame header
        i += 2 + len;
    }
    return false;
}

bool probeImage(std::string_view bytes, int& width, int& height, std::string& error, const Limits& limits) {
    // Both stay 0 on every failure; the real size is written only after all checks have passed.
    width = height = 0;
    if (bytes.size() > limits.maxBytes) {
        error = "picture file too large";
        return false;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    int w = 0, h = 0;
    if (bytes.size() >= 8 && std::memcmp(data, kPng, 8) == 0) {
        png_image img;
        std::memset(&img, 0, sizeof img);
        img.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&img, data, bytes.size())) {
            error = std::string("not a readable PNG (") + img.message + ")";
            return false;
        }
        // Capped before the cast, as a value of 2^31 or more would not fit an int.
        w = static_cast<int>(std::min<png_uint_32>(img.width, 1u << 30));
        h = static_cast<int>(std::min<png_uint_32>(img.height, 1u << 30));
        // Reading stopped after the header, so libpng still holds its state and has to be told to
        // let go.
        png_image_free(&img);
    } else if (bytes.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        if (!jpegSize(data, bytes.size(), w, h)) {
            error = "not a readable JPEG (no frame header)";
            return false;
        }
    } else {
        error = "not a PNG or JPEG picture";
        return false;
    }
    if (!sizeOk(w, h, limits, error)) return false;
    width = w;
    height = h;
    return true;
}

bool decodeImage(std::string_view bytes, Pixels& out, std::string& error, const Limits& limits) {
    // Clears what the caller passed in, so an early failure does not leave an older picture
    // behind.
    out = Pixels{};
    if (bytes.size() > limits.maxBytes) {
        error = "picture file too large";
        return false;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= 8 && std::memcmp(data, kPng, 8) == 0)
        return decodePng(data, bytes.size(), out, error, limits);
    if (bytes.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return decodeJpeg(data, bytes.size(), out, error, limits);
    error = "not a PNG or JPEG picture";
    return false;
}

}  // namespace mw::image
