// The hook's decisions as a pure function of its state and one mouse event.
#pragma once
