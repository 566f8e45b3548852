#pragma once
// The form ids live in core/UIFormId.h, where logic code may include them; UI code may keep
// including this header.
#include "core/UIFormId.h"
