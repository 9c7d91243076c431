// What the screens draw alike: the screen tint as the drawing colour and its fades, the meadow
// under its two drifting cloud layers (the level screen and the credits), and a row of rank stars
// (the won level's window and the quest map's level windows).
#pragma once

namespace screen_drawing {

constexpr int kMeadowImage = 32;  // the level's background
constexpr int kCloudImage = 48;
constexpr int kStarImage = 3034;  // one rank star, also the quest map's token

// The three channels of the screen tint ramp to `value` over `ticks`.
void FadeTint(float value, int ticks);
// The drawing colour becomes the screen tint, each channel truncated.
void SetTintColor();
// The meadow, solid in the screen tint, under its two cloud layers, which drift left with `clock`
// (ticks): the near one 1/10 px a tick from x 800, the far one 1/16 px a tick from x 1200; each
// starts again 1600 px to the right once it has drifted past. Leaves alpha blending on.
void DrawMeadow(float clock);
// n rank stars from the centre (x, y) rightward, 21 px apart, at `alpha`: the first in the tint's
// red and 68 % of its green and blue, each further one 8 % nearer full colour (a Float sum, so the
// fifth lies just below it).
void DrawStarRow(int n, int x, int y, float alpha);

}  // namespace screen_drawing
