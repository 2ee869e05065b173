// A PNG writer for screenshots: 8-bit RGB, one zlib stream.
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos/devices.h"
#include "platform/dos/output_file.h"

namespace {

// PNG stores its integers high byte first: a width of 320 becomes 00 00 01 40.
void PutU32(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(static_cast<uint8_t>(v >> 24));
  out->push_back(static_cast<uint8_t>(v >> 16));
  out->push_back(static_cast<uint8_t>(v >> 8));
  out->push_back(static_cast<uint8_t>(v));
}

// The length counts the data alone, while the CRC covers type and data, so start is taken after
// the length is written. A chunk without data, such as IEND, still gets a length of 0 and a CRC.
void PutChunk(std::vector<uint8_t>* out, const char* type, const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out->size();
  out->insert(out->end(), type, type + 4);
  out->insert(out->end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out->data() + start, static_cast<uInt>(out->size() - start));
  PutU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

namespace {

// Rows behind their filter bytes, packed into one zlib stream, in a PNG.
bool EncodePng(const uint8_t* pixels, int width, int height, int bytesPerPixel, uint8_t colourType,
               const std::vector<uint8_t>& palette, std::vector<uint8_t>* file, std::string* why) {
  if (width <= 0 || height <= 0 || !pixels) {
    if (why) *why = "no picture";
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
  std::vector<uint8_t> raw;
  // Each row grows by its filter byte: 320 x 200 indexed pixels make 200 * 321 = 64200 bytes.
  raw.reserve(static_cast<size_t>(height) * (rowBytes + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    const uint8_t* row = pixels + static_cast<size_t>(y) * rowBytes;
    raw.insert(raw.end(), row, row + rowBytes);
  }
  // packedSize goes in as the room available, the worst case for this input, and comes back as the
  // bytes really used; the resize below cuts off the rest.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
    if (why) *why = "too little memory";
    return false;
  }
  packed.resize(packedSize);

  *file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32(&header, static_cast<uint32_t>(width));
  PutU32(&header, static_cast<uint32_t>(height));
  // After the bit depth and colour type come the compression, filter and interlace methods, all 0;
  // interlace 0 means plain top-to-bottom rows.
  header.insert(header.end(), {8, colourType, 0, 0, 0});  // 8 bits
  PutChunk(file, "IHDR", header);
  // The palette has to stand before the IDAT chunk. RGB pictures pass an empty one and get no
  // PLTE.
  if (!palette.empty()) PutChunk(file, "PLTE", palette);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});
  return true;
}

}  // namespace

bool WritePngRgb(const std::string& path, const uint8_t* rgb, int width, int height,
                 std::string* why) {
  std::vector<uint8_t> file;
  // Three bytes a pixel with colour type 2, true colour. The picture is encoded in memory first,
  // so a failed encoding never touches the target.
  if (!EncodePng(rgb, width, height, 3, 2, {}, &file, why)) return false;
  return OutputWriteWhole(path, file.data(), file.size(), why);
}

bool EncodePngIndexed(const uint8_t* pixels, int width, int height, const uint8_t* paletteRgb,
                      std::vector<uint8_t>* file) {
  // Colour type 3: each pixel byte is an index into the palette. paletteRgb must hold 768 bytes,
  // 256 entries of three, as all of them are copied whatever the picture uses.
  return EncodePng(pixels, width, height, 1, 3, std::vector<uint8_t>(paletteRgb, paletteRgb + 768), file,
                   nullptr);
}
