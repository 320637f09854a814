/*
 * Wraps fixed values in a reader that returns a copy, so they take the same path as live boxes.
 */
#include "calcmenus/opener_fields.h"

namespace vm {

OpenerFields::OpenerFields(EditorLiveValues fixed)
    : read_([values = std::move(fixed)] { return values; }) {}

std::string OpenerFields::SpecData(int item) const { return Read().Text(item); }

int OpenerFields::CmbSpecData(int item) const { return Read().ListIndex(item); }

}  // namespace vm
