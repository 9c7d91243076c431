// The title screen's pictures: the falling letters of the game's name (4001..4009, one strip),
// the pointer (9), the quest list's buttons (quest picture + 16 for the maps 2001..2003, and the
// locked quest 2024) and the four segments of its completion bar (3056..3059).
//
// The letters are woolly cream glyphs under a brown outline, cut from a monospaced face, whose
// letters are all built to fill one width, and each stretched to the room its slot leaves, so
// that the gaps between neighbours are all the same although the slots' spacing is not. Each
// glyph stands on one line at y 118 of the screen when it rests (112 + its offset), above the
// windows that open under the name (the profile list's top is at 128); the room below a glyph
// stays transparent.
#include <cmath>
#include <string>

#include "tools/demo_data.h"

namespace demo {

namespace {

const Rgb kOutline = Hex(0x4A2A14);
const Rgb kWoodDark = Hex(0x5A3B22);

// --- Letters ---------------------------------------------------------------------------------

// Tall cells: the centre of each rests at 112 + its offset (up to 70) and its glyph stands
// higher up, near the top of the screen, whatever the offset.
constexpr int kLetterW = 96, kLetterH = 320;
constexpr double kRestY = 112, kBaseline = 118;  // screen rows: the letters' floor and baseline
constexpr double kGlyphSize = 110;
constexpr double kOutlineWidth = 6;
constexpr double kShadowX = 3, kShadowY = 4;

struct LetterArt {
  int id;
  const char* glyph;
  int offset;  // the rest offset it is drawn with (4002 rests at 6 and 10: drawn for 8)
  // How far the letter's ink (outline and shadow included) reaches left and right of its slot's
  // centre. The slots stand 50 to 84 px apart; these reaches leave 10 px between every two
  // neighbours. 4002 fills both of its slots (252 and 312) with one picture.
  double left, right;
  uint32_t wool_top, wool_bottom;
};
// In id order, 4001..4009.
const LetterArt kLetters[] = {
    {4001, "l", 10, 33, 41, 0xFFFDF4, 0xEADDBE},  {4002, "e", 8, 25, 25, 0xFFFDF4, 0xEFE2C2},
    {4003, "e", 20, 29, 20, 0xFFF9EA, 0xE8D6B0},  {4004, "w", 8, 20, 30, 0xFFFDF4, 0xECDDBA},
    {4005, "o", 16, 20, 36, 0xFFFAEE, 0xE9DAB6},  {4006, "l", 70, 38, 24, 0xFFF9EA, 0xE6D3AA},
    {4007, "d", 16, 26, 30, 0xFFFDF4, 0xEBDCB8},  {4008, "c", 60, 29, 27, 0xFFFAEE, 0xEEE0BE},
    {4009, "F", 0, 33, 33, 0xFFFFFF, 0xEDE0C0},
};

void DrawLetter(cairo_t* cr, const LetterArt& art) {
  SetFace(cr, Face::MonoBold, kGlyphSize);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, art.glyph, &ext);
  // The glyph itself spans from -left + half the outline to right - shadow - half the outline.
  const double half_line = kOutlineWidth / 2;
  const double left = -art.left + half_line, right = art.right - kShadowX - half_line;
  const double stretch = (right - left) / ext.width;
  // The cell's centre rests at kRestY + offset on the screen.
  const double baseline = kBaseline - (kRestY + art.offset);
  auto glyph_path = [&](double dx, double dy) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, left + dx, baseline + dy);
    cairo_scale(cr, stretch, 1.0);
    cairo_move_to(cr, -ext.x_bearing, 0);
    cairo_text_path(cr, art.glyph);
    cairo_restore(cr);
  };
  // A soft shadow down and to the right, the outline, then the wool.
  glyph_path(kShadowX, kShadowY);
  SetColor(cr, Hex(0x2A1A0A), 0.35);
  cairo_fill(cr);
  glyph_path(0, 0);
  cairo_set_line_width(cr, kOutlineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, kOutline);
  cairo_stroke_preserve(cr);
  const double top = baseline + ext.y_bearing, bottom = baseline + ext.y_bearing + ext.height;
  SetVerticalGradient(cr, top, bottom, Hex(art.wool_top), Hex(art.wool_bottom));
  cairo_fill_preserve(cr);
  // Curls of wool inside the glyph.
  cairo_save(cr);
  cairo_clip(cr);
  Rng rng(static_cast<uint32_t>(art.id));
  WoolCurls(cr, rng, 30, left, top, right, bottom, 3.5, 6.5, Hex(0xC9B48A), 0.55, 1.3);
  // A light sheen along the top.
  cairo_new_path(cr);
  cairo_rectangle(cr, left - 10, top, right - left + 20, (bottom - top) * 0.28);
  SetColor(cr, Hex(0xFFFFFF), 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Letters(DataSet& data) {
  Sheet sheet(kLetterW, kLetterH, 9, 9);
  for (int k = 0; k < 9; ++k) {
    cairo_t* cr = sheet.BeginCell(k);
    DrawLetter(cr, kLetters[k]);
    sheet.EndCell();
  }
  data.AddStrip(4001, "Data/Title/letters.png", sheet, "title letters");
}

// --- Pointer ---------------------------------------------------------------------------------

// 9: a 12 x 12 arrow whose tip is the picture's top-left corner (drawn at cursor + (6, 6)).
void Pointer(DataSet& data) {
  Canvas c(12, 12);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, 0.5, 0.5);
  cairo_line_to(cr, 11, 6.2);
  cairo_line_to(cr, 6.6, 7);
  cairo_line_to(cr, 5.4, 11.2);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, Hex(0x2A1A0A));
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0xFFFDF0));
  cairo_fill(cr);
  data.AddImage(9, "Data/Gui/pointer.png", c, "pointer");
}

// --- Quest list ------------------------------------------------------------------------------

constexpr int kQuestW = 200, kQuestH = 68;

// The frame every quest button shares: a wooden board around a picture window.
void QuestFrame(cairo_t* cr, Rgb wood) {
  SetColor(cr, Hex(0x3A2A1A));
  cairo_paint(cr);
  cairo_new_path(cr);
  RoundedRect(cr, 2, 2, kQuestW - 4, kQuestH - 4, 6);
  FillShaded(cr, kWoodDark, 2, 2, kQuestH - 2, Shade(wood, 1.25), wood);
  cairo_new_path(cr);
  RoundedRect(cr, 8, 8, 64, kQuestH - 16, 4);
  SetColor(cr, Hex(0x3A2A1A));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The picture window of a quest button: sky over a landscape of the quest's kind.
void Vignette(cairo_t* cr, int kind) {
  cairo_save(cr);
  cairo_new_path(cr);
  RoundedRect(cr, 9, 9, 62, kQuestH - 18, 3);
  cairo_clip(cr);
  SetVerticalGradient(cr, 9, 40, Hex(0x8CCBF2), Hex(0xE2F3FA));
  cairo_paint(cr);
  if (kind == 0) {  // green meadow with a sheep
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 40);
    cairo_curve_to(cr, 25, 32, 45, 44, 80, 36);
    cairo_line_to(cr, 80, 70);
    cairo_line_to(cr, 0, 70);
    FillOutlined(cr, Hex(0x7FB85C), Hex(0x4E8A36), 0.8);
    FillOutlinedEllipse(cr, 40, 44, 9, 6, Hex(0xFBF9F2), Hex(0x6A6050), 0.8);
    FillOutlinedEllipse(cr, 50, 41, 3.2, 2.6, Hex(0x4A433E), Hex(0x2A2522), 0.5);
  } else if (kind == 1) {  // a dark wood
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 42, 80, 30);
    SetColor(cr, Hex(0x5E8E3E));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
      const double x = 14 + i * 13, h = 18 + (i % 2) * 6;
      cairo_new_path(cr);
      cairo_move_to(cr, x, 46 - h);
      cairo_line_to(cr, x + 7, 46);
      cairo_line_to(cr, x - 7, 46);
      cairo_close_path(cr);
      FillOutlined(cr, Hex(0x2F6A32), Hex(0x1C3E1E), 0.8);
    }
  } else {  // high crags under snow
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 50);
    cairo_line_to(cr, 22, 18);
    cairo_line_to(cr, 36, 36);
    cairo_line_to(cr, 52, 14);
    cairo_line_to(cr, 80, 48);
    cairo_line_to(cr, 80, 70);
    cairo_line_to(cr, 0, 70);
    cairo_close_path(cr);
    FillOutlined(cr, Hex(0x8C8A9A), Hex(0x4A4858), 0.8);
    for (auto [x, y] : {std::pair{22.0, 18.0}, {52.0, 14.0}}) {
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 7, y + 9);
      cairo_line_to(cr, x - 7, y + 9);
      cairo_close_path(cr);
      SetColor(cr, Hex(0xFFFFFF));
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 56, 80, 20);
    SetColor(cr, Hex(0x86A85E));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The quest's name beside the picture, in two lines, or in one between them when `line2` is "".
void QuestName(cairo_t* cr, const char* line1, const char* line2, Rgb ink) {
  SetFace(cr, Face::CondensedBold, 17);
  const bool one = *line2 == '\0';
  for (auto [text, y] : {std::pair{line1, one ? 40.5 : 31.0}, {line2, 50.0}}) {
    if (*text == '\0') continue;
    cairo_new_path(cr);
    cairo_move_to(cr, 136 - TextWidth(cr, text) / 2, y);
    cairo_text_path(cr, text);
    SetColor(cr, ink);
    cairo_fill(cr);
  }
}

struct QuestArt {
  int id;
  const char* file;
  const char* line1;
  const char* line2;
  uint32_t wood;
};
// The buttons of the quests of Data/quests.xml: map picture 2001..2003 + 16.
const QuestArt kQuests[] = {
    {2017, "Data/Title/quest1.png", "Green", "Hills", 0xD9A868},
    {2018, "Data/Title/quest2.png", "Wildwood", "", 0xC89A5E},
    {2019, "Data/Title/quest3.png", "Mountain", "Pass", 0xBFA27A},
};

void QuestButtons(DataSet& data) {
  for (int k = 0; k < 3; ++k) {
    const QuestArt& q = kQuests[k];
    Canvas c(kQuestW, kQuestH, true);
    QuestFrame(c.cr(), Hex(q.wood));
    Vignette(c.cr(), k);
    QuestName(c.cr(), q.line1, q.line2, Hex(0x3A2210));
    data.AddImage(q.id, q.file, c, "quest list button");
  }
  // 2024: a locked quest, grey boards with a padlock.
  Canvas c(kQuestW, kQuestH, true);
  cairo_t* cr = c.cr();
  QuestFrame(cr, Hex(0x9A948A));
  cairo_save(cr);
  cairo_new_path(cr);
  RoundedRect(cr, 9, 9, 62, kQuestH - 18, 3);
  SetColor(cr, Hex(0x5A5650));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 40, 30, 9, M_PI, 2 * M_PI);
  cairo_set_line_width(cr, 4);
  SetColor(cr, Hex(0xD8D2C4));
  cairo_stroke(cr);
  cairo_new_path(cr);
  RoundedRect(cr, 28, 30, 24, 20, 3);
  FillOutlined(cr, Hex(0xE8C868), Hex(0x5A4A20), 1.2);
  FillOutlinedEllipse(cr, 40, 39, 2.6, 2.6, Hex(0x3A2A10), Hex(0x3A2A10), 0);
  QuestName(cr, "Locked", "quest", Hex(0x3A3630));
  data.AddImage(2024, "Data/Title/quest_locked.png", c, "locked quest");
}

// 3056..3059: a 110 px bar in four 32 x 32 cells, drawn centred 32 px below the top of a quest's
// button, which is the top of the "N% complete" line of the window beside it. The body is a
// slim rod in rows 16..20, so that the game's black copy at 1.1, the empty track under the
// tinted bar cut to the share, stays a thin groove with a clear gap below the descenders of
// that line and above the window's lower border (13 px thick, at rows 23..36). It is solid
// throughout: the black copy is cut from four overlapping cells, and any see-through part would
// show their seams.
constexpr double kBarTop = 16, kBarHeight = 5, kBarLength = 108;

void CompletionBar(DataSet& data) {
  Sheet sheet(32, 32, 4, 4);
  for (int k = 0; k < 4; ++k) {
    cairo_t* cr = sheet.BeginCell(k);
    cairo_translate(cr, -16 - 32 * k, -16);  // the bar's own coordinates, 0 at its left end
    // The body fills whole rows, its outline drawn inside it: no half-covered row along the top
    // or bottom, whose doubled alpha would mark where the black copies of two cells overlap.
    cairo_new_path(cr);
    RoundedRect(cr, 1, kBarTop, kBarLength, kBarHeight, kBarHeight / 2);
    SetColor(cr, Hex(0x2F5A22));
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 2, kBarTop + 1, kBarLength - 2, kBarHeight - 2, (kBarHeight - 2) / 2);
    SetVerticalGradient(cr, kBarTop + 1, kBarTop + kBarHeight - 1, Hex(0xB6E486), Hex(0x4E9A34));
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 5, kBarTop + 1, kBarLength - 8, 1, 0.5);
    SetColor(cr, Hex(0xFFFFFF), 0.45);
    cairo_fill(cr);
    sheet.EndCell();
  }
  data.AddStrip(3056, "Data/Title/bar.png", sheet, "completion bar", true);
}

}  // namespace

void MakeTitleArt(DataSet& data) {
  Letters(data);
  Pointer(data);
  QuestButtons(data);
  CompletionBar(data);
}

}  // namespace demo
