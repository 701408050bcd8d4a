#pragma once
// The New Factory's packing line figures: drops and cuts at the packing machines, boxes closed, waiting at
// the machines and in the box porters' hands, and taken from the box store by the order porters. The pieces
// at the line's holders use the packing stations' `goods.pieces.<holder>`, the box store
// `goods.boxes.store`.

#include "framework/ledger/figure_table.h"

namespace packing_line_figures {
inline constexpr FigureSpec kDrops{"flow.drops.packing",
                                   "loads the cheese porters dropped at the packing machines", "drops",
                                   FigureCount::SinceStart};
inline constexpr FigureSpec kCut{"flow.pieces.cut", "pieces the packing machines cut onto their conveyors",
                                 "pieces", FigureCount::SinceStart};
inline constexpr FigureSpec kClosed{"flow.boxes.closed", "boxes the packing machines filled and closed",
                                    "boxes", FigureCount::SinceStart};
inline constexpr FigureSpec kMachine{"goods.boxes.machine", "closed boxes waiting at the packing machines",
                                     "boxes", FigureCount::Now};
inline constexpr FigureSpec kPorters{
    "goods.boxes.porters", "boxes in the packing buildings' box porters' hands", "boxes", FigureCount::Now};
inline constexpr FigureSpec kTaken{"flow.boxes.taken",
                                   "boxes the order porters took from the box store, less those brought back",
                                   "boxes", FigureCount::SinceStart};
inline constexpr FigureSpec kAll[] = {kDrops, kCut, kClosed, kMachine, kPorters, kTaken};
inline constexpr FigureTable kTable{"the New Factory's packing line", kAll};
}  // namespace packing_line_figures
