// The bandit, strip 700..733 (6 columns of 64 x 96): a sheep thief in a flat cap, a black eye
// mask and a striped jersey, with a burlap sack. 704 stands with the empty sack over his
// shoulder (the box cell); 700..703, 706, 707 swing the sack at the dog; 708..711 stoop and bag a
// sheep; 712..715 and 718..721 walk with the empty sack; 724..727 and 730..733 walk with the
// full one. He faces right, feet on the bottom of the cell.
#include <cmath>

#include "tools/demo_data.h"
#include "tools/rig.h"

namespace demo {

namespace {

constexpr int kCellW = 64, kCellH = 96;
constexpr double kGround = 44;

const Rgb kLine = Hex(0x2A1E18), kSkin = Hex(0xF0C49C), kSkinDark = Hex(0xD69F78);
const Rgb kCap = Hex(0x6A4A32), kMask = Hex(0x1E1C22), kShirtA = Hex(0x2F3E66);
const Rgb kShirtB = Hex(0xEDE6D4), kTrousers = Hex(0x7A5A40), kBoot = Hex(0x3A2A22);
const Rgb kSack = Hex(0xCFA76C), kSackDark = Hex(0xA7824E), kFleece = Hex(0xF8F6EF);

struct Pose {
  double walk = -1;     // walk phase 0..1, < 0 standing
  double lean = 0;      // upper body tipped forward, degrees
  double bend = 0;      // stoop: 0 upright, 1 bent right down
  // Sack held: 0 over the shoulder, 1 raised behind the head, 2 swung down in front, 3 held
  // open at the ground in front; values between move the hands between those places.
  double sack = 0;
  bool full = false;    // a sheep in the sack
  double grin = 0;      // 0 sly, 1 grinning
};

struct Joints {
  Pt hip, neck, head;
  Pt knee[2], foot[2];
  Pt elbow[2], hand[2];
};

Pt Lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The sack's opening (neck) and its bottom for a hand position.
void DrawSack(cairo_t* cr, Pt neck, Pt bottom, bool full) {
  const double dx = bottom.x - neck.x, dy = bottom.y - neck.y, len = std::hypot(dx, dy);
  const double ang = std::atan2(dy, dx);
  cairo_save(cr);
  cairo_translate(cr, neck.x, neck.y);
  cairo_rotate(cr, ang);
  // In the sack's own frame: the neck at the origin, the bottom at (len, 0).
  const double belly = full ? 11.0 : 6.5;
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -2);
  cairo_curve_to(cr, len * 0.3, -belly * 0.9, len * 0.9, -belly * 1.15, len + 1, -belly * 0.2);
  cairo_curve_to(cr, len + 2.5, belly * 0.6, len * 0.75, belly * 1.2, len * 0.35, belly * 0.8);
  cairo_curve_to(cr, len * 0.15, belly * 0.5, 2, 2, 0, 2);
  cairo_close_path(cr);
  FillOutlined(cr, kSack, kLine, 1.0);
  // A patch and a few stitches.
  cairo_new_path(cr);
  RoundedRect(cr, len * 0.5, -belly * 0.35, 5, 4.5, 1);
  FillOutlined(cr, kSackDark, kLine, 0.6);
  // The tied neck.
  FillOutlinedEllipse(cr, 0.5, 0, 2.2, 3.0, kSackDark, kLine, 0.8);
  cairo_restore(cr);
  if (full) {
    // A woolly head and an ear peep out of the opening.
    const double ux = -dx / len, uy = -dy / len;
    const Pt h{neck.x + ux * 3.5 + uy * 3.0, neck.y + uy * 3.5 - ux * 3.0};
    cairo_new_path(cr);
    Ellipse(cr, h.x, h.y, 3.4, 3.0);
    Ellipse(cr, h.x + 2.5, h.y - 1.2, 2.8, 2.6);
    FillOutlined(cr, kFleece, Hex(0x7C7468), 0.9);
    FillOutlinedEllipse(cr, h.x - 1.5, h.y + 2.8, 2.6, 1.3, Hex(0x4A433E), Hex(0x2A2522), 0.8, -25);
  }
}

void DrawBandit(cairo_t* cr, const Pose& p) {
  Joints j;
  const bool walking = p.walk >= 0;
  const double phase = walking ? 2 * M_PI * p.walk : 0;
  const double bob = walking ? 1.2 * std::fabs(std::cos(phase)) : 0;
  j.hip = {0, kGround - 22 + bob + p.bend * 6};
  // Upper body tipped forward by the lean and the stoop.
  const double tip = (p.lean + p.bend * 46) * M_PI / 180;
  j.neck = {j.hip.x + 21 * std::sin(tip), j.hip.y - 21 * std::cos(tip)};
  j.head = {j.neck.x + 9.5 * std::sin(tip * 0.8) + 1.0, j.neck.y - 9.5 * std::cos(tip * 0.8)};

  // Legs: a plain walk cycle; a stoop bends the knees.
  for (int leg = 0; leg < 2; ++leg) {
    const double a = walking ? 24 * std::sin(phase + leg * M_PI) : (leg ? 6 : -5);
    const double knee_bend = walking ? 18 * std::max(0.0, std::sin(phase + leg * M_PI + 1.2)) : 0;
    const double thigh = (a + p.bend * 35) * M_PI / 180;
    const double shin = thigh - (knee_bend + p.bend * 60) * M_PI / 180;
    j.knee[leg] = {j.hip.x + 11.5 * std::sin(thigh), j.hip.y + 11.5 * std::cos(thigh)};
    j.foot[leg] = {j.knee[leg].x + 11.5 * std::sin(shin), j.knee[leg].y + 11.5 * std::cos(shin)};
    // Feet stay on the ground.
    const double lift = j.foot[leg].y - (kGround - 1.5);
    if (lift > 0 || !walking) {
      j.foot[leg].y = kGround - 1.5;
      j.knee[leg].y -= lift > 0 ? lift / 2 : 0;
    }
  }

  // Hands: where the sack is held.
  const Pt shoulder{j.neck.x - 1, j.neck.y + 3};
  const Pt over_shoulder{shoulder.x - 4, shoulder.y - 2};
  const Pt raised{shoulder.x - 3, shoulder.y - 15};
  const Pt swung{shoulder.x + 6, shoulder.y + 11};
  const Pt at_ground{j.hip.x + 12, kGround - 17};
  auto sack_hand = [&](double t) {
    if (t <= 1) return Lerp(over_shoulder, raised, t);
    if (t <= 2) return Lerp(raised, swung, t - 1);
    return Lerp(swung, at_ground, t - 2);
  };
  const Pt hand0 = sack_hand(p.sack);
  // The other hand: swings while walking, helps hold the sack otherwise.
  Pt hand1;
  if (p.sack > 0.2) {
    hand1 = {hand0.x + 3, hand0.y + 2};
  } else {
    const double swing = walking ? 8 * std::sin(phase) : 2;
    hand1 = {shoulder.x + swing + 2, shoulder.y + 17};
  }
  j.hand[0] = hand0;
  j.hand[1] = hand1;
  for (int arm = 0; arm < 2; ++arm) {
    const Pt h = j.hand[arm];
    const Pt mid = Lerp(shoulder, h, 0.5);
    const double dx = h.x - shoulder.x, dy = h.y - shoulder.y, len = std::max(1e-6, std::hypot(dx, dy));
    // Elbows bend outward and down.
    const double bendout = std::max(0.0, 17 - len) * 0.55;
    j.elbow[arm] = {mid.x - dy / len * bendout * -1, mid.y + dx / len * bendout * -1};
    if (j.elbow[arm].y < mid.y - 1 && p.sack < 0.5) j.elbow[arm] = {mid.x - 3, mid.y + 2};
  }

  // The sack: over the shoulder it hangs down the back; elsewhere it hangs from the hands.
  const Pt sack_neck = hand0;
  Pt hang;  // direction from the neck to the bottom of the sack
  double length = p.full ? 21 : 22;
  if (p.sack <= 0.2) {
    hang = p.full ? Pt{-0.75, 0.66} : Pt{-0.42, 0.91};
  } else if (p.sack <= 1.2) {
    // Swung up round the back, a little shorter as it swings.
    const double a = (115 + (243 - 115) * std::min(1.0, p.sack)) * M_PI / 180;
    hang = {std::cos(a), std::sin(a)};
    length = 22 - 5 * std::sin(std::min(1.0, p.sack) * M_PI);
  } else if (p.sack <= 2.2) {
    // Brought over the top and down in front.
    const double a = (243 + (415 - 243) * std::min(1.0, p.sack - 1.2)) * M_PI / 180;
    hang = {std::cos(a), std::sin(a)};
    length = 15;
  } else {
    hang = {0.8, 0.5};
    length = 13;
  }
  const double hl = std::hypot(hang.x, hang.y);
  const Pt sack_bottom{hand0.x + hang.x / hl * length, hand0.y + hang.y / hl * length};
  const bool sack_behind = p.sack <= 0.2 || (p.sack > 0.5 && p.sack < 1.6);

  if (sack_behind) DrawSack(cr, sack_neck, sack_bottom, p.full);

  // Far arm and leg, a shade darker.
  Limb3(cr, shoulder.x, shoulder.y, j.elbow[1].x, j.elbow[1].y, j.hand[1].x, j.hand[1].y, 5.0,
        Shade(kShirtA, 0.8), kLine, 1.0);
  FillOutlinedEllipse(cr, j.hand[1].x, j.hand[1].y, 2.6, 2.6, kSkinDark, kLine, 1.0);
  for (int leg : {1, 0}) {
    const Rgb trousers = leg ? Shade(kTrousers, 0.82) : kTrousers;
    const Rgb boot = leg ? Shade(kBoot, 0.85) : kBoot;
    Limb3(cr, j.hip.x, j.hip.y, j.knee[leg].x, j.knee[leg].y, j.foot[leg].x, j.foot[leg].y - 2.5,
          6.0, trousers, kLine, 1.0);
    cairo_new_path(cr);
    RoundedRect(cr, j.foot[leg].x - 3.5, j.foot[leg].y - 4.5, 9.5, 5.5, 2.4);
    FillOutlined(cr, boot, kLine, 1.0);
    if (leg == 1) {
      // The torso between the legs: a striped jersey.
      Blob torso;
      torso.Cone(j.hip.x, j.hip.y - 1, 7.8, j.neck.x, j.neck.y + 3.5, 8.6);
      torso.Fill(cr, kShirtA, kLine, 1.0);
      cairo_save(cr);
      cairo_new_path(cr);
      torso.Path(cr);
      cairo_clip(cr);
      SetColor(cr, kShirtB);
      const double ang = std::atan2(j.neck.y - j.hip.y, j.neck.x - j.hip.x);
      for (int i = 0; i < 4; ++i) {
        const double t = 0.2 + 0.22 * i;
        const Pt c = Lerp(j.hip, j.neck, t);
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, ang + M_PI / 2);
        cairo_rectangle(cr, -10, -1.4, 20, 2.8);
        cairo_fill(cr);
        cairo_restore(cr);
      }
      cairo_restore(cr);
      // A belt.
      const Pt b = Lerp(j.hip, j.neck, 0.06);
      FillOutlinedEllipse(cr, b.x, b.y, 7.6, 2.2, Hex(0x3A2A1E), kLine, 0.8,
                          std::atan2(j.neck.y - j.hip.y, j.neck.x - j.hip.x) * 180 / M_PI + 90);
    }
  }

  // Head: a round face with a big nose, a black eye mask, stubble and a flat cap.
  const Pt h = j.head;
  FillOutlinedEllipse(cr, h.x, h.y, 8.2, 8.6, kSkin, kLine, 1.0);
  FillOutlinedEllipse(cr, h.x - 6.5, h.y + 0.5, 2.0, 2.6, kSkinDark, kLine, 0.9);  // ear
  // Stubble on the jaw.
  SetColor(cr, Hex(0x9A7A66));
  for (int i = 0; i < 7; ++i) {
    const double a = 0.25 + i * 0.22;
    cairo_arc(cr, h.x + 5.5 * std::cos(a), h.y + 2 + 4.5 * std::sin(a), 0.55, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // The mask across the eyes, with its knot behind.
  cairo_new_path(cr);
  RoundedRect(cr, h.x - 7.0, h.y - 4.4, 16.0, 5.2, 2.4);
  FillOutlined(cr, kMask, kMask, 0);
  Limb(cr, h.x - 7.5, h.y - 2.3, h.x - 11.0, h.y - 0.2, 1.8, kMask, kMask, 0);
  Limb(cr, h.x - 7.5, h.y - 2.0, h.x - 10.5, h.y - 4.5, 1.8, kMask, kMask, 0);
  FillOutlinedEllipse(cr, h.x + 5.4, h.y - 1.9, 1.9, 1.5, Hex(0xFFFFFF), Hex(0xFFFFFF), 0);
  FillOutlinedEllipse(cr, h.x + 6.1, h.y - 1.8, 0.9, 1.0, Hex(0x1A1410), Hex(0x1A1410), 0);
  FillOutlinedEllipse(cr, h.x + 0.8, h.y - 1.9, 1.6, 1.4, Hex(0xFFFFFF), Hex(0xFFFFFF), 0);
  FillOutlinedEllipse(cr, h.x + 1.4, h.y - 1.8, 0.8, 0.9, Hex(0x1A1410), Hex(0x1A1410), 0);
  // Nose and mouth.
  FillOutlinedEllipse(cr, h.x + 8.2, h.y + 1.4, 2.6, 2.3, Hex(0xE9A888), kLine, 0.9);
  SetColor(cr, kLine);
  cairo_set_line_width(cr, 1.0);
  cairo_new_path(cr);
  cairo_arc(cr, h.x + 4.5, h.y + 3.5, 2.4, M_PI * (0.15 - 0.1 * p.grin), M_PI * (0.7 + 0.1 * p.grin));
  cairo_stroke(cr);
  // Cap with a short peak.
  cairo_new_path(cr);
  cairo_move_to(cr, h.x - 8.8, h.y - 3.0);
  cairo_curve_to(cr, h.x - 8.5, h.y - 12.5, h.x + 6.5, h.y - 13.5, h.x + 8.2, h.y - 5.0);
  cairo_line_to(cr, h.x + 13.0, h.y - 4.2);
  cairo_curve_to(cr, h.x + 12.5, h.y - 2.8, h.x + 8.0, h.y - 3.0, h.x + 4.0, h.y - 3.6);
  cairo_close_path(cr);
  FillOutlined(cr, kCap, kLine, 1.0);
  FillOutlinedEllipse(cr, h.x - 0.8, h.y - 11.0, 1.4, 1.1, Shade(kCap, 0.75), kLine, 0.6);

  // Near arm over the body, then the sack when it is held in front.
  if (!sack_behind) DrawSack(cr, sack_neck, sack_bottom, p.full);
  Limb3(cr, shoulder.x, shoulder.y, j.elbow[0].x, j.elbow[0].y, j.hand[0].x, j.hand[0].y, 5.0,
        kShirtA, kLine, 1.0);
  FillOutlinedEllipse(cr, j.hand[0].x, j.hand[0].y, 2.8, 2.8, kSkin, kLine, 1.0);
}

}  // namespace

void MakeBanditArt(DataSet& data) {
  Sheet sheet(kCellW, kCellH, 6, 34);
  auto put = [&](int id, const Pose& p) {
    cairo_t* cr = sheet.BeginCell(id - 700);
    // Stooping reaches forward: keep the stooping cells inside by standing him further back.
    cairo_translate(cr, -8 * p.bend, 0);
    DrawBandit(cr, p);
    sheet.EndCell();
  };
  put(704, Pose());
  // Swinging the sack at the dog: lift it behind the head, then bring it down in front.
  const int strike_ids[] = {700, 701, 702, 703, 706, 707};
  const double strike_sack[] = {0.3, 0.6, 0.85, 1.0, 1.75, 2.2};
  const double strike_lean[] = {-4, -8, -11, -13, 8, 16};
  for (int i = 0; i < 6; ++i) {
    Pose p;
    p.sack = strike_sack[i];
    p.lean = strike_lean[i];
    p.grin = i >= 4 ? 1 : 0.3;
    put(strike_ids[i], p);
  }
  // Bagging a sheep: stoop with the sack open at the ground, then heave it up full.
  const double grab_bend[] = {0.4, 0.75, 0.8, 0.2};
  const double grab_sack[] = {2.4, 2.9, 3.0, 0.1};
  for (int i = 0; i < 4; ++i) {
    Pose p;
    p.bend = grab_bend[i];
    p.sack = grab_sack[i];
    p.full = i >= 2;
    p.grin = i == 3 ? 1 : 0;
    put(708 + i, p);
  }
  // Walking with the empty sack and with the full one.
  const int walk_ids[] = {712, 713, 714, 715, 718, 719, 720, 721};
  const int carry_ids[] = {724, 725, 726, 727, 730, 731, 732, 733};
  for (int i = 0; i < 8; ++i) {
    Pose p;
    p.walk = i / 8.0;
    p.lean = 6;
    put(walk_ids[i], p);
    p.full = true;
    p.lean = 12;
    p.grin = 1;
    put(carry_ids[i], p);
  }
  data.AddStrip(700, "Data/Sprites/bandit.png", sheet, "bandit");
}

}  // namespace demo
