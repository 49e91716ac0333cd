#pragma once

#include <QImage>

// The strip of piece pictures: cell k shows piece code k (2·type + side), 22 cells of 88×96 at
// shrink 1 or 44×48 at shrink 2. Cells 0 and 1 are empty; a gote piece is the sente piece turned
// by 180°. Transparent around the tiles.
QImage PieceStrip(int shrink);
