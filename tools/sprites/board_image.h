#pragma once

#include <QImage>

// The background of the board window: the table, the board with its grid and the two piece
// stands, at full size (880×520, scale 1) or half size (440×260, scale 2). No lettering: the
// program shows it turned by 180° as well.
QImage BoardImage(int shrink);
