#include "CCalculator.h"
