// Pictures in the list: the show shows each whole on a page of its own, never as the
// engine shows a picture alone (at its own size, the rest cut off, on the engine's grey).
#pragma once

#include <string>
#include <string_view>

namespace pgw {

// The kinds of picture the show shows, as the file dialog offers them: a name and the
// patterns of its files' names, pairs joined by vertical bars.
inline constexpr std::string_view kPictureChoices =
    "SVG|*.svg|JPEG|*.jpg;*.jpeg|PNG|*.png|GIF|*.gif|WebP|*.webp|BMP|*.bmp";

// Every pattern of kPictureChoices, joined by semicolons ("*.svg;*.jpg;...").
std::string PicturePatterns();

// Whether the path of an entry's address (a file's, or a web address's path) names a
// picture: it ends in one of the patterns' endings, in any case.
bool IsPicturePath(std::string_view path);

// The page that shows the picture at `address` (a URL, already percent-encoded) whole:
// scaled down to fit the page, never enlarged, centred on `colour` (a CSS colour). A
// picture that cannot be loaded leaves the page empty in its colour.
std::string PicturePage(std::string_view address, std::string_view colour);

// A script for the picture's page, once it has loaded: true when the picture came and
// can be shown, false when it failed.
inline constexpr std::string_view kPictureShownScript =
    "(() => { const p = document.images[0]; return !!p && p.complete && p.naturalWidth > 0; })()";

}  // namespace pgw
