#pragma once

#include <QImage>

// The square marks drawn under the pieces, 4 cells of 88×96 (44×48 at shrink 2): where a sente
// piece stands or arrives, where it came from, and the same two for gote. Sente's are warm,
// gote's cool; the "came from" marks are fainter. Cell 0 doubles as the chosen-cell mark of the
// piece palette, on white.
QImage SelectStrip(int shrink);
