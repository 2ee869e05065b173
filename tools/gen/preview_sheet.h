// What the preview sheets (trvpreview) are made of: data files read whole
// and RGB sheets of game pixels.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "dataset.h"
#include "palette.h"

// The whole file, or nothing when it cannot be read.
std::optional<Bytes> ReadPreviewFile(const std::filesystem::path& path);

// An RGB24 surface with a dark backing, so that a sprite's missing pixels
// read as holes and black pixels as black.
class PreviewSheet {
 public:
  PreviewSheet(int w, int h);
  ~PreviewSheet();
  PreviewSheet(const PreviewSheet&) = delete;
  PreviewSheet& operator=(const PreviewSheet&) = delete;
  // A scale x scale square of colour c from pixel (x, y); what falls off
  // the sheet is dropped.
  void put(int x, int y, const Rgb6& c, int scale = 1);
  // A w x h part of a 320-wide frame of palette entries at (x, y).
  void frame(int x, int y, const uint8_t* px, int w, int h, const Palette6& pal, int scale);
  void label(double x, double y, const std::string& text, double size = 10);
  bool save(const std::filesystem::path& path);

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};
