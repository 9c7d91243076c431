# Sourced by the scripts that photograph the won window.
# won_stars PICTURE: the number of rank stars the won window shows in PICTURE, a screenshot of
# the 800 x 600 screen. The stars stand 21 px apart on the row y 362 from x 374 on; along that
# row each star is one run of about 10 golden pixels (strong red and little blue, at every tint
# the stars are drawn in). Neither the window's cream, its black text nor the scene seen through
# the window give such a run: the pasture's yellow flowers are at most 5 px wide. Prints 0 when
# the picture cannot be read.
won_stars() {
  convert "$1" -crop 130x1+360+362 +repage -fx "(r>0.6 && r-b>0.35)?1:0" -depth 8 gray:- 2>/dev/null |
    od -An -v -tu1 | awk '{ for (i = 1; i <= NF; i++) if ($i > 127) { run++ } else { n += run >= 7; run = 0 } }
      END { print n + (run >= 7) }'
}
