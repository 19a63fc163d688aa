#include "saver/show/picture_page.h"

#include "saver/settings/ignoring_case.h"

namespace pgw {
namespace {

// Calls `each` with every pattern of kPictureChoices ("*.jpg"), in order.
template <typename Each>
void ForEachPattern(Each each) {
  std::string_view rest = kPictureChoices;
  bool pattern = false;  // names and patterns alternate, a name first
  while (!rest.empty()) {
    const std::size_t bar = rest.find('|');
    std::string_view field = rest.substr(0, bar);
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    if (pattern) {
      while (!field.empty()) {
        const std::size_t semicolon = field.find(';');
        each(field.substr(0, semicolon));
        field =
            semicolon == std::string_view::npos ? std::string_view() : field.substr(semicolon + 1);
      }
    }
    pattern = !pattern;
  }
}

// `text` as HTML text, also inside a double-quoted attribute.
std::string HtmlText(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string PicturePatterns() {
  std::string all;
  ForEachPattern([&](std::string_view pattern) {
    if (!all.empty()) all += ';';
    all += pattern;
  });
  return all;
}

bool IsPicturePath(std::string_view path) {
  bool picture = false;
  ForEachPattern([&](std::string_view pattern) {
    const std::string_view ending = pattern.substr(1);  // "*.jpg": ".jpg"
    picture = picture || (path.size() >= ending.size() &&
                          SameIgnoringCase(path.substr(path.size() - ending.size()), ending));
  });
  return picture;
}

std::string PicturePage(std::string_view address, std::string_view colour) {
  // The picture is a flex item of a body as large as the page: its largest sizes keep it
  // inside the page, keeping its proportions; a picture without a size of its own (an SVG
  // with only a view box) fills the page as far as its proportions allow. An empty
  // alternative text leaves nothing to see of a picture that fails.
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
         "html,body{margin:0;height:100%;overflow:hidden;background:" +
         HtmlText(colour) +
         "}"
         "body{display:flex;align-items:center;justify-content:center}"
         "img{flex:none;max-width:100%;max-height:100%}"
         "</style></head><body><img src=\"" +
         HtmlText(address) + "\" alt=\"\"></body></html>";
}

}  // namespace pgw
