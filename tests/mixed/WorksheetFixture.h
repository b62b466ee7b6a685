#pragma once
#include "modules/mixed/model/ProblemGenerator.h"

#include <vector>

// Five problems covering what a worksheet must lay out: a plain computation,
// brackets, square brackets with decimals, an equation, and a short one.
namespace worksheet_fixture {

inline const std::vector<mixed::Problem> kProblems = {
    {L"2 × 23 ÷ 2 = ? ", L"23"},
    {L"( 16 + 1 ) × ( 8 - 6 ) = ? ", L"34"},
    {L"89 - [ 3.6 + 57.6 ÷ ( 43.4 - 40.4 ) ] = ? ", L"66.2"},
    {L"? × 3 + 6 + 2 = 23 ", L"5"},
    {L"7 + 8 = ? ", L"15"},
};

} // namespace worksheet_fixture
