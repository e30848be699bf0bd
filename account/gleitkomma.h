// Included by every file whose results rely on each float and double operation
// rounding to its own type: it refuses to compile where they keep excess precision, as
// x87 arithmetic on 32-bit x86 does (FLT_EVAL_METHOD 2), which would give other balances
// than every other platform. The build chooses SSE2 arithmetic there.
#pragma once

#include <cfloat>

#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "arithmetic must round to its own type (FLT_EVAL_METHOD 0): 32-bit x86 needs SSE2"
#endif
