// The editor's grid and hot spot as one shape, as the window's Save hands them to a writer, and
// the writers' common form.
#pragma once

#include <string_view>

#include "export/save_outcome.h"
#include "model/shape.h"

using SourceWriter = SaveOutcome (*)(const Shape& shape, std::string_view fileName);

inline Shape EditorShape() {
    Shape shape{};
    TakeShape(shape);
    return shape;
}
