// The one-line preview of a history text, as the slot's hint shows it.
#pragma once

#include <windows.h>

#include <string>

constexpr std::size_t PreviewLimit = 50;
constexpr std::size_t PreviewCut = 47;

// CR LF and then LF become two spaces, a tab one space; a preview longer than 50 bytes is cut
// to its first 47 bytes and "..." follows. The cut never splits a double-byte character of the
// given ANSI code page: it then keeps 46 bytes.
std::string BuildClipPreview(const std::string& text, UINT codePage = CP_ACP);
