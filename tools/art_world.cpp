// The fixed things of the play field: the tree in its four looks (64 whole, 69 shaken, 72 badly
// damaged, 73 the stump), the fence in four (70 whole, 71, 74, 75 ever more broken), the scenery
// pieces with their own collision boxes (65 a boulder, 66 a bush, 67 a log, 68 a hay cart), plain
// pieces (60, a hay bale; 61 and 62, the runs of fence that pens are built of), the hurdle (76),
// the two ground patches (6000 swamp, 6001 tall grass), the ring of the dog's bark (1) and the
// prizes that trees drop (3012..3016, one per prize type).
//
// Every picture keeps a transparent margin around its art, since the collision boxes are the
// opaque bounds of the pictures: the tree's box drops 6 px at the top and the fence's 12 px, so
// their art stands well above those heights and no box comes out negative.
#include <cmath>

#include "tools/demo_data.h"

namespace demo {

namespace {

const Rgb kBark = Hex(0x8A5E3A), kBarkDark = Hex(0x4A3220);
const Rgb kLeaf = Hex(0x5E9E42), kLeafDark = Hex(0x2F5A22), kLeafLight = Hex(0x8CC866);
const Rgb kPlank = Hex(0xC89A64), kPlankDark = Hex(0x6A4A2A), kPost = Hex(0xB8885A);
const Rgb kStone = Hex(0xA7A39A), kStoneDark = Hex(0x5C5850), kStoneLight = Hex(0xD2CEC4);

// The crown of a tree: overlapping leafy balls round (cx, cy), `missing` of them left out and a
// few bare twigs shown through the gaps when the tree has been shaken.
void Crown(cairo_t* cr, double cx, double cy, int missing) {
  const double balls[][3] = {{0, -10, 20}, {-17, 2, 15}, {17, 2, 15}, {-8, 12, 14}, {9, 12, 14},
                             {0, 0, 17},   {-20, -8, 10}, {20, -8, 10}};
  const int n = 8 - missing;
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i) Ellipse(cr, cx + balls[i][0], cy + balls[i][1], balls[i][2], balls[i][2] * 0.92);
  FillOutlined(cr, kLeaf, kLeafDark, 1.4);
  // Light on the upper left of the leaves.
  cairo_new_path(cr);
  Ellipse(cr, cx - 7, cy - 16, 9, 6);
  Ellipse(cr, cx - 19, cy - 2, 5, 4);
  SetColor(cr, kLeafLight, 0.8);
  cairo_fill(cr);
  // Shade under the crown.
  cairo_new_path(cr);
  Ellipse(cr, cx + 2, cy + 18, 16, 4);
  SetColor(cr, kLeafDark, 0.35);
  cairo_fill(cr);
}

void Trunk(cairo_t* cr, double x, double ground, double height, double lean) {
  Limb(cr, x, ground, x + lean, ground - height, 9, kBark, kBarkDark, 1.2);
  // Roots.
  Limb(cr, x - 3, ground - 2, x - 8, ground + 1, 3, kBark, kBarkDark, 1);
  Limb(cr, x + 3, ground - 2, x + 8, ground + 1, 3, kBark, kBarkDark, 1);
}

// 64, 69, 72: a tree of 72 x 96 whose trunk stands on the lower part of the picture.
void Tree(DataSet& data, int id, int damage, const char* file, const char* label) {
  Canvas c(72, 96);
  cairo_t* cr = c.cr();
  const double ground = 88;
  const double lean = damage == 2 ? 4 : 0;
  Trunk(cr, 36, ground, 40, lean);
  if (damage == 2) {
    // Bare twigs where the leaves have gone.
    Limb(cr, 36 + lean, ground - 40, 50, ground - 58, 2.5, kBark, kBarkDark, 1);
    Limb(cr, 36 + lean, ground - 38, 22, ground - 52, 2.5, kBark, kBarkDark, 1);
  }
  Crown(cr, 36, 38, damage == 0 ? 0 : damage == 1 ? 2 : 5);
  if (damage == 1) {
    // Loose leaves falling from the shaken crown, inside the picture.
    for (const auto& p : {std::pair{12.0, 66.0}, std::pair{60.0, 62.0}, std::pair{56.0, 78.0}}) {
      FillOutlinedEllipse(cr, p.first, p.second, 3.5, 2, kLeafLight, kLeafDark, 0.8, 30);
    }
  }
  data.AddImage(id, file, c, label);
}

// 73: the stump a fallen tree leaves, the same picture size so that it stands where the tree did.
void Stump(DataSet& data) {
  Canvas c(72, 96);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  RoundedRect(cr, 26, 68, 20, 20, 3);
  FillOutlined(cr, kBark, kBarkDark, 1.2);
  FillOutlinedEllipse(cr, 36, 68, 10, 4, Hex(0xE2C08A), kBarkDark, 1);
  FillOutlinedEllipse(cr, 36, 68, 5, 2, Hex(0xC89A64), Hex(0xA07040), 0.6);
  Limb(cr, 28, 86, 20, 89, 3, kBark, kBarkDark, 1);
  Limb(cr, 44, 86, 52, 89, 3, kBark, kBarkDark, 1);
  data.AddImage(73, "Data/World/stump.png", c, "stump");
}

// 70, 71, 74, 75: a fence section of 96 x 48, two rails between three posts; `damage` from 0 to 3
// loosens, then breaks, the rails and knocks posts askew.
void Fence(DataSet& data, int id, int damage, const char* file, const char* label) {
  Canvas c(96, 48);
  cairo_t* cr = c.cr();
  const double top = 8, bottom = 42;
  const double posts[] = {12, 48, 84};
  const double tilt[][3] = {{0, 0, 0}, {0, 3, 0}, {-4, 5, 2}, {-7, 9, 6}};
  // Rails: whole, then one sagging, then one broken, then both broken.
  for (int rail = 0; rail < 2; ++rail) {
    const double y = top + 9 + rail * 13;
    if (damage >= 2 && rail == 0) {
      Limb(cr, posts[0], y, 40, y + 4, 4.5, kPlank, kPlankDark, 1.1);
      Limb(cr, 58, y + 6, posts[2], y, 4.5, kPlank, kPlankDark, 1.1);
    } else if (damage >= 3 && rail == 1) {
      Limb(cr, posts[0], y, 30, y + 8, 4.5, kPlank, kPlankDark, 1.1);
    } else {
      const double sag = (damage >= 1 && rail == 1) ? 4 : 0;
      Limb3(cr, posts[0], y, 48, y + sag, posts[2], y, 4.5, kPlank, kPlankDark, 1.1);
    }
  }
  for (int i = 0; i < 3; ++i) {
    const double x = posts[i], t = tilt[damage][i];
    cairo_save(cr);
    cairo_translate(cr, x, bottom);
    cairo_rotate(cr, t * M_PI / 180);
    cairo_new_path(cr);
    RoundedRect(cr, -4, -(bottom - top), 8, bottom - top, 2);
    FillOutlined(cr, kPost, kPlankDark, 1.1);
    cairo_restore(cr);
  }
  data.AddImage(id, file, c, label);
}

// 62: a run of pen fence going across the field, 48 x 44: two rails from edge to edge and two
// posts, so that pieces laid 48 px apart join into one fence. Placed as scenery, it never falls.
void PenRail(DataSet& data) {
  Canvas c(48, 44);
  cairo_t* cr = c.cr();
  const double ground = 38, height = 28;
  for (const double y : {ground - 21, ground - 9}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, y - 2.5, 48, 5);
    FillOutlined(cr, kPlank, kPlankDark, 1.1);
  }
  for (const double x : {12.0, 36.0}) {
    cairo_new_path(cr);
    RoundedRect(cr, x - 4, ground - height, 8, height, 2);
    FillOutlined(cr, kPost, kPlankDark, 1.1);
  }
  data.AddImage(62, "Data/World/pen_rail.png", c, "pen fence, across");
}

// 61: a run of pen fence going up and down the field, 20 x 74: the rails seen end on from the
// south, a plank that climbs from the post of the run's north end to the post at its south end
// (44 px of ground), so that pieces laid 44 px apart join into one side of a pen.
void PenSide(DataSet& data) {
  Canvas c(20, 74);
  cairo_t* cr = c.cr();
  const double north = 26, south = 70, height = 28;
  // The upper rail a little to the right of the lower one, as the field is seen from the south.
  for (const auto& [x, up] : {std::pair{9.0, 9.0}, std::pair{11.0, 21.0}}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 2.5, north - up - 2, 5, south - north + 2);
    FillOutlined(cr, kPlank, kPlankDark, 1.1);
  }
  cairo_new_path(cr);
  RoundedRect(cr, 6, south - height, 8, height, 2);
  FillOutlined(cr, kPost, kPlankDark, 1.1);
  data.AddImage(61, "Data/World/pen_side.png", c, "pen fence, up and down");
}

// 65: a grey boulder, 56 x 44.
void Boulder(DataSet& data) {
  Canvas c(56, 44);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  Ellipse(cr, 28, 26, 22, 14);
  Ellipse(cr, 22, 20, 14, 12);
  Ellipse(cr, 36, 22, 12, 10);
  FillOutlined(cr, kStone, kStoneDark, 1.4);
  cairo_new_path(cr);
  Ellipse(cr, 20, 15, 7, 4);
  SetColor(cr, kStoneLight, 0.9);
  cairo_fill(cr);
  // A crack.
  cairo_new_path(cr);
  cairo_move_to(cr, 33, 16);
  cairo_line_to(cr, 36, 24);
  cairo_line_to(cr, 34, 31);
  SetColor(cr, kStoneDark, 0.8);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  data.AddImage(65, "Data/World/boulder.png", c, "boulder");
}

// 66: a round flowering bush, 64 x 40.
void Bush(DataSet& data) {
  Canvas c(64, 40);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  Ellipse(cr, 32, 24, 26, 12);
  Ellipse(cr, 20, 19, 12, 10);
  Ellipse(cr, 42, 18, 13, 11);
  Ellipse(cr, 31, 14, 11, 9);
  FillOutlined(cr, Hex(0x4F8E3A), kLeafDark, 1.3);
  Rng rng(66);
  for (int i = 0; i < 9; ++i) {
    const double x = rng.Range(14, 50), y = rng.Range(12, 30);
    FillOutlinedEllipse(cr, x, y, 2.2, 2.2, Hex(0xF4D0E0), Hex(0xB0607A), 0.6);
  }
  data.AddImage(66, "Data/World/bush.png", c, "bush");
}

// 67: a fallen log, 80 x 32.
void Log(DataSet& data) {
  Canvas c(80, 32);
  cairo_t* cr = c.cr();
  Limb(cr, 14, 18, 64, 16, 18, kBark, kBarkDark, 1.3);
  FillOutlinedEllipse(cr, 66, 16, 6, 9, Hex(0xE2C08A), kBarkDark, 1.1);
  FillOutlinedEllipse(cr, 66, 16, 3, 4.5, Hex(0xC89A64), Hex(0xA07040), 0.6);
  // Grain lines and a tuft of moss.
  for (double y : {12.0, 20.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 18, y);
    cairo_line_to(cr, 56, y - 1);
    SetColor(cr, kBarkDark, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  FillOutlinedEllipse(cr, 30, 9, 8, 3, kLeafLight, kLeafDark, 0.8);
  data.AddImage(67, "Data/World/log.png", c, "log");
}

// 68: a hay cart, 96 x 64.
void HayCart(DataSet& data) {
  Canvas c(96, 64);
  cairo_t* cr = c.cr();
  // Hay heaped on the cart.
  cairo_new_path(cr);
  Ellipse(cr, 46, 24, 34, 16);
  Ellipse(cr, 34, 20, 16, 12);
  Ellipse(cr, 58, 19, 16, 12);
  FillOutlined(cr, Hex(0xEBCB6A), Hex(0x9A7A2A), 1.2);
  for (int i = 0; i < 7; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 22 + i * 8, 16 + (i % 2) * 6);
    cairo_line_to(cr, 26 + i * 8, 26 + (i % 3) * 3);
    SetColor(cr, Hex(0xB8962E), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // The bed, the shaft and the wheels.
  cairo_new_path(cr);
  RoundedRect(cr, 12, 34, 68, 12, 2);
  FillOutlined(cr, kPlank, kPlankDark, 1.2);
  Limb(cr, 80, 42, 92, 46, 3, kPlank, kPlankDark, 1);
  for (double x : {26.0, 66.0}) {
    FillOutlinedEllipse(cr, x, 50, 9, 9, Hex(0x8A6A4A), kPlankDark, 1.2);
    FillOutlinedEllipse(cr, x, 50, 2.5, 2.5, kPlankDark, kPlankDark, 0.5);
  }
  data.AddImage(68, "Data/World/haycart.png", c, "hay cart");
}

// 60: a round hay bale, 48 x 40, plain scenery (its box is its opaque bounds).
void HayBale(DataSet& data) {
  Canvas c(48, 40);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  RoundedRect(cr, 6, 8, 36, 26, 8);
  FillOutlined(cr, Hex(0xE0BE5A), Hex(0x9A7A2A), 1.2);
  FillOutlinedEllipse(cr, 14, 21, 7, 12, Hex(0xEED27A), Hex(0x9A7A2A), 1.1);
  cairo_new_path(cr);
  cairo_arc(cr, 14, 21, 4, 0, 2 * M_PI);
  SetColor(cr, Hex(0xB8962E), 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Limb(cr, 28, 9, 28, 33, 1.5, Hex(0xB04A3A), Hex(0x6A2A20), 0.5);
  data.AddImage(60, "Data/World/haybale.png", c, "hay bale");
}

// 76: the hurdle, 64 x 44: a striped bar on two low trestles, a sheep's jump high.
void Hurdle(DataSet& data) {
  Canvas c(64, 44);
  cairo_t* cr = c.cr();
  for (double x : {10.0, 54.0}) {
    Limb(cr, x - 5, 38, x, 16, 3, kPost, kPlankDark, 1);
    Limb(cr, x + 5, 38, x, 16, 3, kPost, kPlankDark, 1);
  }
  Limb(cr, 6, 18, 58, 18, 6, Hex(0xF5F0E6), Hex(0x6A4A2A), 1.1);
  for (int i = 0; i < 4; ++i) {
    const double x = 12 + i * 12;
    Limb(cr, x, 18, x + 5, 18, 4.5, Hex(0xC8463A), Hex(0xC8463A), 0);
  }
  data.AddImage(76, "Data/World/hurdle.png", c, "hurdle");
}

// The outline of a ground patch: an irregular but smooth blob round (cx, cy), its radius
// wobbling by a few waves of seeded phase.
void PatchPath(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t seed) {
  Rng rng(seed);
  const double p1 = rng.Range(0, 2 * M_PI), p2 = rng.Range(0, 2 * M_PI), p3 = rng.Range(0, 2 * M_PI);
  const int n = 72;
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    const double r = 0.9 + 0.05 * std::sin(2 * a + p1) + 0.03 * std::sin(3 * a + p2) +
                     0.02 * std::sin(5 * a + p3);
    const double x = cx + std::cos(a) * rx * r, y = cy + std::sin(a) * ry * r;
    if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// 6000: a muddy swamp, 160 x 96, drawn under everything.
void Swamp(DataSet& data) {
  Canvas c(160, 96);
  cairo_t* cr = c.cr();
  PatchPath(cr, 80, 48, 74, 42, 6000);
  FillOutlined(cr, Hex(0x6A6A3A), Hex(0x4A4A2A), 2);
  PatchPath(cr, 82, 50, 52, 26, 6001);
  SetColor(cr, Hex(0x4E6A5A), 0.9);
  cairo_fill(cr);
  // Light on the water and a few reeds.
  Rng rng(60);
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    Ellipse(cr, rng.Range(56, 104), rng.Range(40, 58), rng.Range(5, 10), 1.5);
    SetColor(cr, Hex(0xB8D0C0), 0.6);
    cairo_fill(cr);
  }
  for (double x : {22.0, 28.0, 132.0, 138.0}) {
    Limb(cr, x, 62, x + 2, 40, 1.4, Hex(0x6E8A3A), Hex(0x3E5A22), 0.6);
    FillOutlinedEllipse(cr, x + 2, 40, 1.6, 4, Hex(0x7A5030), Hex(0x4A3220), 0.5);
  }
  data.AddImage(6000, "Data/World/swamp.png", c, "swamp");
}

// 6001: a patch of tall grass, 128 x 72, sorted with the characters so that it hides their feet.
void TallGrass(DataSet& data) {
  Canvas c(128, 72);
  cairo_t* cr = c.cr();
  PatchPath(cr, 64, 44, 58, 22, 6002);
  FillOutlined(cr, Hex(0x5A9A3A), Hex(0x3A6A26), 1.4);
  Rng rng(6001);
  for (int i = 0; i < 46; ++i) {
    const double x = rng.Range(14, 114), base = 40 + rng.Range(0, 20) - std::abs(x - 64) / 8;
    const double h = rng.Range(16, 30), bend = rng.Range(-6, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 2, base);
    cairo_curve_to(cr, x - 1, base - h / 2, x + bend, base - h * 0.8, x + bend * 1.4, base - h);
    cairo_curve_to(cr, x + bend, base - h * 0.7, x + 2, base - h / 2, x + 2, base);
    cairo_close_path(cr);
    SetColor(cr, Mix(Hex(0x4E8E30), Hex(0x9ACA5A), rng.Range(0, 1)));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x2F5A22), 0.6);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
  }
  data.AddImage(6001, "Data/World/grass.png", c, "tall grass");
}

// 1: the ring of a bark, drawn additively in white and scaled from nothing to the bark's reach
// (scale 1 is a reach of 112 px): a soft bright band just inside the picture's edge.
void BarkRing(DataSet& data) {
  const int n = 224;
  const double h = n / 2.0;
  Canvas c(n, n);
  cairo_t* cr = c.cr();
  cairo_pattern_t* band = cairo_pattern_create_radial(h, h, 0, h, h, h - 1);
  cairo_pattern_add_color_stop_rgba(band, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(band, 0.7, 1, 1, 1, 0.08);
  cairo_pattern_add_color_stop_rgba(band, 0.9, 1, 1, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(band, 0.95, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(band, 1, 1, 1, 1, 0);
  cairo_set_source(cr, band);
  cairo_arc(cr, h, h, h - 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(band);
  data.AddImage(1, "Data/Effects/bark_ring.png", c, "bark ring");
}

// 3012..3016: the prizes by type, 40 x 40 each: a blue medal with sound waves (range upgrade),
// an orange one with a double chevron (speed upgrade), a gold coin "1000", a silver coin "500"
// and a green one with a key (path unlocked).
void Prizes(DataSet& data) {
  Sheet sheet(40, 40, 5, 5);
  struct Look {
    Rgb face, rim;
  };
  const Look looks[] = {{Hex(0x5AA0E6), Hex(0x1F4C80)}, {Hex(0xF29A38), Hex(0x84410E)},
                        {Hex(0xF5CE3E), Hex(0x8A6410)}, {Hex(0xD8DCE2), Hex(0x5E636B)},
                        {Hex(0x7CCB5A), Hex(0x2F6A22)}};
  const Rgb kWhite = Hex(0xFFFFFF);
  for (int k = 0; k < 5; ++k) {
    cairo_t* cr = sheet.BeginCell(k);
    FillOutlinedEllipse(cr, 0, 0, 15, 15, looks[k].face, looks[k].rim, 2);
    cairo_arc(cr, -3, -4, 9, M_PI, 1.5 * M_PI);
    SetColor(cr, kWhite, 0.45);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (k) {
      case 0:  // a dot and two arcs spreading to the right
        FillOutlinedEllipse(cr, -6, 0, 2.5, 2.5, kWhite, looks[k].rim, 1);
        for (double r : {5.0, 9.5}) {
          cairo_new_path(cr);
          cairo_arc(cr, -6, 0, r, -0.9, 0.9);
          StrokeOutlined(cr, 2.2, kWhite, looks[k].rim, 1);
        }
        break;
      case 1:  // two chevrons pointing right
        for (double x : {-6.0, 1.0}) {
          cairo_new_path(cr);
          cairo_move_to(cr, x, -7);
          cairo_line_to(cr, x + 6, 0);
          cairo_line_to(cr, x, 7);
          StrokeOutlined(cr, 3, kWhite, looks[k].rim, 1);
        }
        break;
      case 2:
      case 3:
        SetFace(cr, Face::CondensedBold, k == 2 ? 11 : 13);
        CentredText(cr, k == 2 ? "1000" : "500", 0, 4.5, kWhite, looks[k].rim, 1.5);
        break;
      default:  // a key
        FillOutlinedEllipse(cr, -5, 0, 4.5, 4.5, kWhite, looks[k].rim, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, -1, 0);
        cairo_line_to(cr, 9, 0);
        cairo_move_to(cr, 6, 0);
        cairo_line_to(cr, 6, 4);
        cairo_move_to(cr, 9, 0);
        cairo_line_to(cr, 9, 4);
        StrokeOutlined(cr, 2.2, kWhite, looks[k].rim, 1);
        FillOutlinedEllipse(cr, -5, 0, 1.5, 1.5, looks[k].face, looks[k].face, 0.1);
        break;
    }
    sheet.EndCell();
  }
  data.AddStrip(3012, "Data/World/prizes.png", sheet, "prizes");
}

}  // namespace

void MakeWorldArt(DataSet& data) {
  BarkRing(data);
  Prizes(data);
  Tree(data, 64, 0, "Data/World/tree.png", "tree");
  Tree(data, 69, 1, "Data/World/tree_shaken.png", "tree, shaken");
  Tree(data, 72, 2, "Data/World/tree_damaged.png", "tree, damaged");
  Stump(data);
  Fence(data, 70, 0, "Data/World/fence.png", "fence");
  Fence(data, 71, 1, "Data/World/fence_loose.png", "fence, loose");
  Fence(data, 74, 2, "Data/World/fence_broken.png", "fence, broken");
  Fence(data, 75, 3, "Data/World/fence_wrecked.png", "fence, nearly down");
  PenRail(data);
  PenSide(data);
  Boulder(data);
  Bush(data);
  Log(data);
  HayCart(data);
  HayBale(data);
  Hurdle(data);
  Swamp(data);
  TallGrass(data);
}

}  // namespace demo
