// The sparkles that trail the cursor on the title and the quest map: one every 2 ticks, a large
// sparkle that falls slowly below the pointer while it shrinks and fades out.
#pragma once

// The sparkle picture of the trail.
constexpr int kCursorTrailImage = 1002;

// Adds dt to the screen's timer and emits one sparkle for every 2 ticks above 2 it holds, so a
// long frame emits several; the remainder stays in the timer. Each sparkle draws three random
// numbers: its x, its y and its heading, in this order.
void UpdateCursorTrail(float& timer, float dt);
