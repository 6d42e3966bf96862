// The colours of the session charts: each line and bar has the same colour in the chart, on
// its axis labels and in the floater.
#pragma once

#include <QColor>

#include "analysis/technical/chart_floater.h"

namespace meron {

inline const QColor kPriceColour(250, 80, 70);
inline const QColor kVolumeColour(20, 160, 210);
inline const QColor kAverageColour(240, 100, 210);
inline const QColor kIndicatorColour(255, 255, 0);
inline const QColor kSignalColour(40, 140, 220);

inline QColor inkColour(Ink ink) {
  switch (ink) {
    case Ink::kPrice: return kPriceColour;
    case Ink::kVolume: return kVolumeColour;
    case Ink::kAverage: return kAverageColour;
    case Ink::kIndicator: return kIndicatorColour;
    case Ink::kSignal: return kSignalColour;
    case Ink::kRed: return Qt::red;
    case Ink::kGreen: return Qt::green;
    case Ink::kBlue: return Qt::blue;
    case Ink::kWhite: break;
  }
  return Qt::white;
}

}  // namespace meron
