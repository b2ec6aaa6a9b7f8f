/*
 * Gives the placeholder while a request still runs, too, since picture_ is empty.
 */
#include "platform/net/HttpRequest.h"

namespace cc {

RgbaImage HttpRequest::pictureOrPlaceholder() const {
  return picture_.empty() ? RgbaImage::placeholder() : picture_;
}

}  // namespace cc
