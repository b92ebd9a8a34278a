/*
 * Gathers the points as the run's events come and writes nothing before Finish, which puts them
 * out as a page or as text. The event handlers go on in any case, so a failed write shows in the
 * result of Finish.
 */
#include "form/coordinate_list.h"

#include "batch/file_system.h"
#include "form/html_page.h"
#include "form/list_html.h"
#include "form/list_text.h"
#include "form/words.h"

namespace prosta::form {

CoordinateList::CoordinateList(batch::ByteSink& sink, const batch::Options& options, batch::Language language,
                               bool html)
    : writer_(sink), style_(batch::StyleOf(options, language)), heading_(options), html_(html) {}

bool CoordinateList::Finish() {
  if (html_) {
    // The HTML list is only the body, so the document's start and end go around it.
    PutDocumentStart(writer_, style_.language, Say(style_.language, Word::ListTitle), heading_.Job());
    PutListHtml(writer_, points_, heading_, style_);
    PutDocumentEnd(writer_);
  } else {
    PutListText(writer_, points_, heading_, style_);
  }
  return writer_.Flush();
}

std::unique_ptr<batch::RunListener> MakeCoordinateList(batch::ByteSink& sink, const batch::Options& options,
                                                       batch::Language language) {
  return std::make_unique<CoordinateList>(sink, options, language, batch::NamesHtml(options.coordinateList));
}

}  // namespace prosta::form
