// Draws the installer's icon and writes it as a Windows icon file: a memory
// stick with a green arrow going into it, at every size Windows asks for
// between the small caption icon at 96 DPI and the large one at 192 DPI.
// The shapes are drawn in a unit square and sampled 4 x 4 times per pixel,
// so every size is anti-aliased from the same drawing.
//
// Usage: make_installer_icon OUTPUT.ico
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSizes[] = {16, 20, 24, 32, 40, 48, 64};
constexpr int kSamples = 4;  // per pixel and axis

struct Color {
  float r, g, b, a;  // premultiplied by a
};

Color Opaque(uint32_t rgb) {
  return Color{((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

// The shapes, each a test of one point of the unit square (y grows down).
bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  float cx = x < x0 + radius ? x0 + radius : (x > x1 - radius ? x1 - radius : x);
  float cy = y < y0 + radius ? y0 + radius : (y > y1 - radius ? y1 - radius : y);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// The arrow pointing down, grown by margin on every side for its outline.
bool InArrow(float x, float y, float margin) {
  bool shaft = x >= 0.40f - margin && x <= 0.60f + margin && y >= 0.03f - margin && y <= 0.34f;
  // Head: from the bar at y 0.30 (x 0.19 to 0.81) down to the tip at (0.5, 0.62).
  float top = 0.30f - margin, tip = 0.62f + margin * 1.6f, half = 0.31f + margin * 1.6f;
  bool head = y >= top && y <= tip && (x - 0.5f < 0 ? 0.5f - x : x - 0.5f) <= half * (tip - y) / (tip - top);
  return shaft || head;
}

struct Layer {
  Color color;
  int shape;
};

enum Shape { kStickOutline, kStickBody, kStickLabel, kContacts, kArrowOutline, kArrowBody };

bool InShape(int shape, float x, float y) {
  switch (shape) {
    case kStickOutline: return InRoundedRect(x, y, 0.17f, 0.37f, 0.83f, 0.99f, 0.11f);
    case kStickBody: return InRoundedRect(x, y, 0.21f, 0.41f, 0.79f, 0.95f, 0.07f);
    case kStickLabel: return InRoundedRect(x, y, 0.29f, 0.60f, 0.71f, 0.80f, 0.03f);
    case kContacts: {
      if (y < 0.85f || y > 0.91f) return false;
      for (float left = 0.29f; left < 0.70f; left += 0.11f) {
        if (x >= left && x <= left + 0.06f) return true;
      }
      return false;
    }
    case kArrowOutline: return InArrow(x, y, 0.045f);
    case kArrowBody: return InArrow(x, y, 0.0f);
  }
  return false;
}

// Back to front.
const Layer kLayers[] = {
    {Opaque(0x0B1024), kStickOutline}, {Opaque(0x3050B8), kStickBody},    {Opaque(0xC8D4F4), kStickLabel},
    {Opaque(0xE0B040), kContacts},     {Opaque(0x0B1024), kArrowOutline}, {Opaque(0x3CCB5A), kArrowBody},
};

Color Over(Color top, Color bottom) {
  float keep = 1.0f - top.a;
  return Color{top.r + bottom.r * keep, top.g + bottom.g * keep, top.b + bottom.b * keep, top.a + bottom.a * keep};
}

// One pixel: each layer covers the share of samples inside its shape.
Color Pixel(int px, int py, int size) {
  Color result{0, 0, 0, 0};
  for (const Layer& layer : kLayers) {
    int inside = 0;
    for (int sy = 0; sy < kSamples; sy++) {
      for (int sx = 0; sx < kSamples; sx++) {
        float x = (px + (sx + 0.5f) / kSamples) / size;
        float y = (py + (sy + 0.5f) / kSamples) / size;
        if (InShape(layer.shape, x, y)) inside++;
      }
    }
    float coverage = static_cast<float>(inside) / (kSamples * kSamples);
    Color c = layer.color;
    result = Over(Color{c.r * coverage, c.g * coverage, c.b * coverage, c.a * coverage}, result);
  }
  return result;
}

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

uint8_t Channel(float premultiplied, float alpha) {
  float straight = alpha > 0 ? premultiplied / alpha : 0;
  return static_cast<uint8_t>(straight * 255.0f + 0.5f);
}

// One image of the icon file: a bitmap header of twice the height (colour
// rows, then the transparency mask), 32-bit BGRA rows bottom up, then the
// 1-bit mask rows padded to 32 bits.
std::vector<uint8_t> IconImage(int size) {
  std::vector<uint8_t> out;
  Put32(out, 40);            // header size
  Put32(out, size);          // width
  Put32(out, size * 2);      // height: colour and mask
  Put16(out, 1);             // planes
  Put16(out, 32);            // bits per pixel
  Put32(out, 0);             // no compression
  Put32(out, 0);             // image size, may be 0 uncompressed
  Put32(out, 0);             // horizontal resolution
  Put32(out, 0);             // vertical resolution
  Put32(out, 0);             // colours used
  Put32(out, 0);             // important colours
  int maskStride = (size + 31) / 32 * 4;
  std::vector<uint8_t> mask(static_cast<size_t>(maskStride * size), 0);
  for (int row = size - 1; row >= 0; row--) {
    for (int x = 0; x < size; x++) {
      Color c = Pixel(x, row, size);
      out.push_back(Channel(c.b, c.a));
      out.push_back(Channel(c.g, c.a));
      out.push_back(Channel(c.r, c.a));
      uint8_t alpha = static_cast<uint8_t>(c.a * 255.0f + 0.5f);
      out.push_back(alpha);
      // A set mask bit keeps the background, for systems without alpha.
      if (alpha < 128) mask[static_cast<size_t>((size - 1 - row) * maskStride + x / 8)] |= 0x80 >> (x % 8);
    }
  }
  out.insert(out.end(), mask.begin(), mask.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_installer_icon OUTPUT.ico\n");
    return 2;
  }
  constexpr int count = sizeof kSizes / sizeof kSizes[0];
  std::vector<std::vector<uint8_t>> images;
  for (int size : kSizes) images.push_back(IconImage(size));

  std::vector<uint8_t> file;
  Put16(file, 0);      // reserved
  Put16(file, 1);      // an icon
  Put16(file, count);  // images
  uint32_t offset = 6 + 16 * count;
  for (int i = 0; i < count; i++) {
    file.push_back(static_cast<uint8_t>(kSizes[i]));  // width
    file.push_back(static_cast<uint8_t>(kSizes[i]));  // height
    file.push_back(0);                                // no palette
    file.push_back(0);                                // reserved
    Put16(file, 1);                                   // planes
    Put16(file, 32);                                  // bits per pixel
    Put32(file, static_cast<uint32_t>(images[i].size()));
    Put32(file, offset);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const std::vector<uint8_t>& image : images) file.insert(file.end(), image.begin(), image.end());

  std::ofstream output(argv[1], std::ios::binary | std::ios::trunc);
  output.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  output.close();
  if (!output) {
    std::fprintf(stderr, "make_installer_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
