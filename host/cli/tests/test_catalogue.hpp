// The embedded catalogue for the command line's tests: a failure of the test
// that asks, and an empty catalogue, when the document does not read.
#pragma once

#include <gtest/gtest.h>

#include "cli/catalogue.hpp"

namespace kavio {

inline const Catalogue& test_catalogue() {
    const Result<Catalogue>& embedded = embedded_catalogue();
    EXPECT_TRUE(embedded) << embedded.error();
    static const Catalogue none;
    return embedded ? *embedded : none;
}

}  // namespace kavio
