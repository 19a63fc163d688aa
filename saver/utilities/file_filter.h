// The file-type choices of the shared file dialog.
#pragma once

#include <string>
#include <string_view>

namespace pgw {

// Turns choices written as description and pattern pairs joined by vertical bars
// ("Jpg (*.jpg)|*.jpg|Pictures|*.jpg;*.png") into the file dialog's form, one choice to
// a ";;" with its patterns in brackets at the end ("Jpg (*.jpg) (*.jpg);;Pictures (*.jpg
// *.png)"). A description left without a pattern is dropped; an empty text gives none.
std::string FileDialogFilter(std::string_view choices);

}  // namespace pgw
