#include "modules/cards/model/Solver.h"

// Interim definitions so callers can link; the search itself follows.
int FindSolutions(const int[4], double, std::wstring[], int)
{
    return 0;
}

std::vector<std::wstring> FindReachingAnswers(const int[4], double)
{
    return {};
}
