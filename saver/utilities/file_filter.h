// The file-type choices of the shared file dialog.
#pragma once

#include <string>
#include <string_view>

namespace pgw {

// Turns choices written as description and pattern pairs joined by vertical bars
// ("Jpg (*.jpg)|*.jpg|Pictures|*.jpg;*.png") into the file dialog's form, one choice to
// a ";;" with its patterns in brackets at the end ("Jpg (*.jpg);;Pictures (*.jpg *.png)").
// Brackets that end a description already go: the dialog reads the patterns from the last
// brackets, and a label would show them twice. A description left without a pattern is
// dropped; an empty text gives none.
std::string FileDialogFilter(std::string_view choices);

}  // namespace pgw
