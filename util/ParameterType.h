#pragma once
// The kind of an animator parameter, as the parameter lists of ResumeAnimator name it.
#include <cstdint>

enum class ParameterType : int32_t { NONE = 0, BOOL = 1, FLOAT = 2, INT = 3, TRIGGER = 4 };
