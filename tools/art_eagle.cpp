// The brown eagle, strip 400..415 (6 columns): the wing beat from the highest stroke (400)
// through 401, 402, 406, 407 down to the lowest (408), and the dive with half-folded wings and
// the talons reaching forward (412..415). Seen from the side and a little above, so that the
// spread wings also make a clear bird-shaped shadow on the ground. The talons hang about 22 px
// below the centre, where a carried sheep (40 px below) is gripped.
#include <cmath>

#include "tools/demo_data.h"
#include "tools/rig.h"

namespace demo {

namespace {

constexpr int kCellW = 96, kCellH = 96;

const Rgb kFeather = Hex(0x6E4A2C), kFeatherDark = Hex(0x4A3019), kCovert = Hex(0x8C623C);
const Rgb kLine = Hex(0x2A1A0E), kHead = Hex(0xD1A56A), kBeak = Hex(0xF3C24A);
const Rgb kBeakTip = Hex(0x5A4A3A), kFoot = Hex(0xF0C048), kClaw = Hex(0x2E2A26);

struct Pose {
  double wing = 0;     // wing elevation in degrees: up (+) or down (-)
  double fold = 0;     // 0 spread, 1 folded back
  double pitch = 0;    // body tipped nose-down (+)
  double talons = 0;   // 0 tucked, 1 reaching forward and down
};

// One wing from the shoulder: `sign` +1 for the near wing, -1 for the far one.
void DrawWing(cairo_t* cr, const View& view, Vec3 shoulder, const Pose& p, double sign) {
  const double span = 29 * (1 - 0.4 * p.fold);
  const double e = p.wing * M_PI / 180;
  // Span direction: out to the side, raised by the elevation and swept back when folded.
  Vec3 out{-0.25 - 0.7 * p.fold, std::sin(e), sign * std::cos(e)};
  const double n = std::sqrt(out.x * out.x + out.y * out.y + out.z * out.z);
  out = out * (1 / n);
  const Vec3 back{-1, 0, 0};
  // Leading edge and trailing edge along the span; chord narrows toward the tip.
  std::vector<Pt> lead, trail;
  const int steps = 8;
  for (int i = 0; i <= steps; ++i) {
    const double u = static_cast<double>(i) / steps;
    const double chord = (18 - 6 * u * u) * (1 - 0.3 * p.fold);
    const Vec3 q = shoulder + out * (u * span) + back * (1.5 * u);
    lead.push_back(view.Project(q));
    trail.push_back(view.Project(q + back * chord));
  }
  const Rgb base = sign > 0 ? kFeather : Shade(kFeather, 0.8);
  const Rgb covert = sign > 0 ? kCovert : Shade(kCovert, 0.8);
  // The primaries: long finger feathers spread at the tip.
  Blob fingers;
  for (int f = 0; f < 4; ++f) {
    const Vec3 root = shoulder + out * (span * 0.86) + back * (2.5 + 3.2 * f);
    const Vec3 tip = root + out * (8.5 - 1.3 * f) + back * (1.5 + 1.8 * f);
    const Pt a = view.Project(root), b = view.Project(tip);
    fingers.Cone(a.x, a.y, 2.6, b.x, b.y, 1.5);
  }
  fingers.Fill(cr, Shade(kFeatherDark, sign > 0 ? 1.0 : 0.85), kLine, 1.0);
  // The wing's body with a scalloped trailing edge.
  cairo_new_path(cr);
  cairo_move_to(cr, lead[0].x, lead[0].y);
  for (const Pt& q : lead) cairo_line_to(cr, q.x, q.y);
  for (int i = steps; i > 0; --i) {
    const Pt a = trail[i], b = trail[i - 1];
    const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Bulge each feather outward from the wing.
    const Pt centre = view.Project(shoulder + out * (span * 0.5));
    const double ox = mx - centre.x, oy = my - centre.y, ol = std::max(1e-6, std::hypot(ox, oy));
    const double bulge = std::min(2.2, std::hypot(dx, dy) * 0.45);
    cairo_curve_to(cr, a.x + ox / ol * bulge, a.y + oy / ol * bulge, b.x + ox / ol * bulge,
                   b.y + oy / ol * bulge, b.x, b.y);
  }
  cairo_close_path(cr);
  FillOutlined(cr, base, kLine, 1.0);
  // Lighter coverts along the leading edge.
  cairo_new_path(cr);
  cairo_move_to(cr, lead[0].x, lead[0].y);
  for (int i = 0; i <= steps * 3 / 4; ++i) cairo_line_to(cr, lead[i].x, lead[i].y);
  for (int i = steps * 3 / 4; i >= 0; --i) {
    const Pt a = lead[i], b = trail[i];
    cairo_line_to(cr, a.x + (b.x - a.x) * 0.42, a.y + (b.y - a.y) * 0.42);
  }
  cairo_close_path(cr);
  SetColor(cr, covert);
  cairo_fill(cr);
}

void DrawEagle(cairo_t* cr, const Pose& p) {
  // A high camera: the wings spread toward and away from the viewer show as broad shapes.
  const View view(0, 0, 0.55);
  cairo_save(cr);
  cairo_translate(cr, 3, 0);
  cairo_rotate(cr, p.pitch * M_PI / 180);
  const Vec3 shoulder{4, 4, 0};

  // Far wing behind everything.
  DrawWing(cr, view, shoulder + Vec3{0, 0, -2}, p, -1);

  // The tail fan.
  cairo_new_path(cr);
  cairo_move_to(cr, -12, -1);
  cairo_line_to(cr, -31, -6);
  cairo_curve_to(cr, -34, -2, -34, 4, -31, 8);
  cairo_line_to(cr, -12, 5);
  cairo_close_path(cr);
  FillOutlined(cr, kFeatherDark, kLine, 1.0);
  SetColor(cr, Shade(kFeatherDark, 0.7));
  cairo_set_line_width(cr, 0.8);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, -16, 1 + i);
    cairo_line_to(cr, -31, -3 + i * 4.5);
    cairo_stroke(cr);
  }

  // Legs and talons under the belly, reaching forward in the dive.
  const double reach = p.talons;
  for (int leg = 0; leg < 2; ++leg) {
    const double dx = leg ? 2.5 : -1.5;
    const double hx = dx, hy = 8;
    const double fx = dx + 2 + 9 * reach, fy = 19 - 2 * reach;
    Limb3(cr, hx, hy, hx + 1 + 3 * reach, hy + 6, fx, fy, 3.4, leg ? kFoot : Shade(kFoot, 0.85), kLine,
          1.0);
    // Three claws curling down.
    for (int c = -1; c <= 1; ++c) {
      const double cx = fx + c * 2.6, cy = fy + 1.5;
      cairo_new_path(cr);
      cairo_move_to(cr, fx, fy);
      cairo_curve_to(cr, cx + c * 0.5, fy + 0.5, cx + 1.5, cy + 0.5, cx + 0.8, cy + 2.8);
      SetColor(cr, kClaw);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
    }
    // Feathered "trousers" on the upper leg.
    FillOutlinedEllipse(cr, hx, hy + 2.5, 3.6, 4.2, Shade(kFeather, leg ? 1.0 : 0.85), kLine, 1.0);
  }

  // Body: a plump teardrop from the chest to the tail root.
  Blob body;
  body.Ball(5, 0, 9.5);
  body.Cone(4, 1, 9.0, -13, 2, 4.5);
  body.Fill(cr, kFeather, kLine, 1.0);
  // A paler breast.
  cairo_save(cr);
  cairo_new_path(cr);
  body.Path(cr);
  cairo_clip(cr);
  FillOutlinedEllipse(cr, 10, 3, 6.5, 7.5, kCovert, kCovert, 0);
  cairo_restore(cr);

  // Head: golden-brown with a hooked yellow beak and a fierce but friendly eye.
  Blob head;
  head.Ball(16, -7, 6.8);
  head.Cone(9, -2, 6.5, 15, -6, 6.0);
  head.Fill(cr, kHead, kLine, 1.0);
  cairo_new_path(cr);
  cairo_move_to(cr, 20.5, -10.5);
  cairo_curve_to(cr, 25, -11.5, 29, -9, 28.5, -5.5);
  cairo_curve_to(cr, 28.2, -3.8, 27, -3.2, 26.2, -4.2);
  cairo_curve_to(cr, 25, -5.5, 23, -5.0, 20.5, -4.8);
  cairo_close_path(cr);
  FillOutlined(cr, kBeak, kLine, 1.0);
  FillOutlinedEllipse(cr, 27.4, -5.0, 1.2, 1.1, kBeakTip, kBeakTip, 0);
  // Brow and eye.
  FillOutlinedEllipse(cr, 17.5, -9, 2.1, 2.1, Hex(0xFFF6D8), kLine, 0.7);
  FillOutlinedEllipse(cr, 18.1, -8.9, 1.1, 1.3, Hex(0x1A120C), Hex(0x1A120C), 0);
  FillOutlinedEllipse(cr, 17.6, -9.5, 0.45, 0.45, Hex(0xFFFFFF), Hex(0xFFFFFF), 0);
  SetColor(cr, kLine);
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, 14.8, -11.4);
  cairo_line_to(cr, 20.2, -11.0);
  cairo_stroke(cr);

  // Near wing in front.
  DrawWing(cr, view, shoulder + Vec3{0, 0, 2}, p, 1);
  cairo_restore(cr);
}

}  // namespace

void MakeEagleArt(DataSet& data) {
  Sheet sheet(kCellW, kCellH, 6, 16);
  // The wing beat: 400 highest .. 408 lowest.
  const int beat_ids[] = {400, 401, 402, 406, 407, 408};
  const double beat[] = {56, 36, 14, -8, -28, -44};
  for (int i = 0; i < 6; ++i) {
    Pose p;
    p.wing = beat[i];
    DrawEagle(sheet.BeginCell(beat_ids[i] - 400), p);
    sheet.EndCell();
  }
  // The dive: wings half folded, fluttering; talons out.
  const double dive[] = {28, 36, 28, 20};
  for (int i = 0; i < 4; ++i) {
    Pose p;
    p.wing = dive[i];
    p.fold = 0.6 + 0.05 * (i % 2);
    p.pitch = 8;
    p.talons = 1;
    DrawEagle(sheet.BeginCell(12 + i), p);
    sheet.EndCell();
  }
  data.AddStrip(400, "Data/Sprites/eagle.png", sheet, "eagle");
}

}  // namespace demo
