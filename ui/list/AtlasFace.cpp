/*
 * Records the tint, then passes it to the image if present.
 */
#include "ui/list/AtlasFace.h"

#include "engine/ui/Graphic.h"

void AtlasFace::SetColor(Color c) {
    color_ = c;
    if (image != nullptr) image->SetColor(c);
}
