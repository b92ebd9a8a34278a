#include "batch/checks.h"

#include "survey/extent.h"
#include "survey/reach.h"

namespace prosta::batch {

bool RunChecks::LineAxes(LineRecord& record, const PointList* lists, std::uint32_t listOfA,
                         std::uint32_t listOfB) {
  // Exchanged axes keep the length of AB and mirror every point: only the
  // coordinates tell.
  bool exchanged = false;
  if (lists != nullptr) {
    const auto looksExchanged = [lists](std::uint32_t list) { return lists->Axes(list).exchanged > 0; };
    // GIS order stated for a list whose points look exchanged once read so contradicts them: the list
    // is in the Polish order, most likely. Only --points-axes ne says its X is the northing whatever.
    const bool stated = options_.pointsOrderGiven && !options_.pointsEastingFirst;
    exchanged = !stated && (looksExchanged(listOfA) || looksExchanged(listOfB));
    // Said with the list, once.
    if (exchanged) diagnostics_.LineWithheldForList();
  } else {
    const survey::Line& line = record.line;
    if (survey::LooksExchanged(line.XA, line.YA) || survey::LooksExchanged(line.XB, line.YB)) {
      exchanged = !options_.tableOrderGiven;
      if (exchanged) {
        diagnostics_.LineAxesExchanged(record);
      } else if (!axesWarned_) {
        axesWarned_ = true;
        diagnostics_.FileNote(record.first, Text::TableAxesExchanged);
      }
    }
  }
  if (exchanged) record.flag = Reason(Text::FlagExchanged);
  return exchanged;
}

std::string_view RunChecks::Reach(Place place, std::string_view number, double d, double h, double end) {
  const survey::Reach reach = survey::JudgeReach(d, h, end, options_.reach);
  if (reach.chainage == survey::Overreach::None && !reach.offsetBeyond) return {};
  diagnostics_.PointFlagged(place, number, d, h, reach, options_.reach, false);
  if (reach.chainage == survey::Overreach::None) return Reason(Text::FlagBeyondOffset);
  return Reason(reach.offsetBeyond ? Text::FlagBeyondBoth : Text::FlagBeyondExtension);
}

std::string_view RunChecks::PointAxes(Place place, std::string_view number, double X, double Y, double d,
                                      double h) {
  if (options_.tableOrderGiven || !survey::LooksExchanged(X, Y)) return {};
  // Far from its line too, most likely; the axes are the reason to say.
  diagnostics_.PointFlagged(place, number, d, h, {}, options_.reach, true);
  return Reason(Text::FlagExchanged);
}

bool RunChecks::HeightForOffset(double h) const {
  return options_.reach.checkOffset && survey::OffsetBeyond(h, options_.reach.offset);
}

}  // namespace prosta::batch
