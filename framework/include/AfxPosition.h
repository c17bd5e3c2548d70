// POSITION: the opaque cursor of list and map walks. A list position is its node, a map position
// its next association; BEFORE_START_POSITION asks a map walk to begin at its first bucket.
#pragma once

struct __POSITION
{
};
typedef __POSITION* POSITION;

#define BEFORE_START_POSITION ((POSITION)-1L)
