// The built-in 8x16 font: printable ASCII as the frames of one white image.
#pragma once

#include <functional>
#include <string>

#include "image.h"

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

const Image& FontImage();  // frame c - 32 is character c, for c from 32 to 126

// Calls place(frame, x, y) for every glyph of text drawn with its top-left
// corner at (x, y). Bytes outside printable ASCII take a cell and show nothing.
void LayOutText(const std::string& text, int x, int y,
                const std::function<void(int frame, int gx, int gy)>& place);
