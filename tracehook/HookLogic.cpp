#include "tracehook/HookLogic.h"
