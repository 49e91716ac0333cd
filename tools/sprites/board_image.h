#pragma once

#include <QImage>

// The background of the board window: the table, the board with its grid and the two piece
// stands, at full size (shrink 1: 880×520) or half size (shrink 2: 440×260). No lettering: the
// program shows it turned by 180° as well.
QImage BoardImage(int shrink);
