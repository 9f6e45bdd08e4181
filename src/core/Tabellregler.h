// Rules of the method that the train and segment tables apply to the record
// when the user changes a track, a segment count, a nationality or a train:
// plain functions on the record, so that the tables, the tool and the tests
// use the same rules.
#pragma once

#include "core/ProjektRec.h"

namespace skenbrus {

// ---- Track numbering ----
// The segments lie in order along the tracks, and the tracks are numbered
// 1, 2, ... without gaps: segment 1 is on track 1 and each segment is on the
// track of the segment before it or on the next one.

// Segment c (1..AntalDelstrackor) put on track v: a track that breaks the
// numbering is corrected (segment 1 stays on track 1; a later segment goes
// no lower than the one before it and at most one track higher), the
// segments after c move with it so that they follow on, and the orders
// are numbered anew. True when the rules changed the numbering chosen (the
// user is warned).
bool RattaSpar(ProjektRec& p, int c, int v);
// The order of every segment after the first: 1 on a new track, one more
// than the segment before it on the same track. The first keeps its order.
void NumreraOrdning(ProjektRec& p);
// One segment more (at most 8): on the track of the last one, after the
// segments already on that track; its other fields keep what they held.
// False when there are 8 already or the count is not a valid one.
bool NyDelstracka(ProjektRec& p);

// ---- Trains ----
// Train t's type made to fit the catalogue of the given nationality: a type
// beyond that catalogue becomes the first type.
void PassaTagTyp(ProjektRec& p, int t, int nationalitet);
// Train t's nationality changed to n (0..2): a Swedish type number means
// another train in the Norwegian and Finnish catalogues, so it becomes the
// first type, and a type beyond the new catalogue does too. False when n is
// no nationality or already the train's.
bool BytNationalitet(ProjektRec& p, int t, int n);
// One train more (at most 6), with the program's country as its nationality;
// its other fields keep what they held. False when there are 6 already.
bool NyttTag(ProjektRec& p, int land);
// Train t runs on hard ground: the source part of every segment lying on
// one of the train's tracks becomes hard (MarkKalla 0).
void HardKallmark(ProjektRec& p, int t);

}  // namespace skenbrus
