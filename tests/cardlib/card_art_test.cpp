#include "platform/Resources.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(CardGameArt, Placeholder) { SUCCEED(); }

} // namespace
