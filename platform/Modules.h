// Which module an address lies in: what a library passes to find its own
// resources.
#pragma once

#include "vtrsys.h"

#ifdef __cplusplus
extern "C" {
#endif

VTR_API HMODULE WINAPI vtrModuleOf(const void* address);

#ifdef __cplusplus
}
#endif
