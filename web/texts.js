// The page's own words in Polish and in English. The program's messages,
// the digits and the files come from the module, in the language chosen.
/* exported ProstaTexts */
(function () {
  'use strict';

  self.ProstaTexts = {
    pl: {
      modes: 'Tryb', modeLine: 'Jedna prosta', modeFiles: 'Pliki', example: 'Przykład', loading: 'Ładowanie…',
      lineTitle: 'Punkty na jednej prostej',
      lineHint: 'X na północ, Y na wschód, w metrach; przecinek albo kropka dziesiętna. h dodatnie na prawo od A→B.',
      pointA: 'Punkt A', pointB: 'Punkt B', measured: 'Pomiar', lengthL: 'L, długość AB',
      toleranceA: 'odchyłka a [m]', toleranceB: '+ b·L', rowsCaption: 'Punkty posiłkowe: d od A, h w bok',
      remove: 'Usuń', removeRow: 'Usuń punkt w wierszu ', addRow: 'Dodaj punkt', sketchCaption: 'Szkic (prosta-batch --sketch)',
      filesTitle: 'Pliki pomiaru', surveyTitle: 'Tabela pomiaru (CSV)', chooseSurvey: 'Wybierz plik albo upuść go tutaj',
      forget: 'Usuń plik', pasteSurvey: 'albo wklej z arkusza', pointsTitle: 'Wykaz współrzędnych (nr X Y)',
      choosePoints: 'Wybierz plik albo upuść go tutaj', pastePoints: 'albo wklej', options: 'Opcje',
      decimals: 'miejsca po przecinku', crs: 'układ współrzędnych', crsNone: 'bez układu', scale: 'skala k',
      inverse: 'odwrotnie: d i h z X, Y', comma: 'przecinek dziesiętny w wynikach',
      writeFlagged: 'zapisz też punkty prostych ponad odchyłką', pointsEn: 'wykaz w kolejności GIS (najpierw Y)',
      moreOptions: 'inne opcje prosta-batch', extraFiles: 'pliki, które te opcje podają (np. --job)', forgetAll: 'Usuń pliki', compute: 'Oblicz', messages: 'Komunikaty', results: 'Wyniki',
      inputTable: 'Tabela pomiaru', footer: 'Działa bez sieci: wszystko liczy się w tej stronie, tą samą arytmetyką co prosta-batch.',
      noSurvey: 'Najpierw wybierz albo wklej tabelę pomiaru.', status: 'kod wyjścia ', noMessages: 'brak',
      pasted: 'wklejone.csv', pastedPoints: 'wykaz.txt', fileBytes: ' B', line: 'wiersz ',
      outPoints: '-punkty.csv', outForm: '-formularz.txt', outSketch: '-szkic.svg', outCsvt: '-punkty.csvt',
      outPrj: '-punkty.prj', download: 'Pobierz ', moreLines: 'pokazano pierwsze wiersze: ', failed: 'Błąd strony: ',
      fieldNames: { A: 'nr A', B: 'nr B', XA: 'X A', YA: 'Y A', XB: 'X B', YB: 'Y B', L: 'L', nr: 'nr', d: 'd', h: 'h' },
      fillLine: 'Wpisz X i Y punktów A i B, L i d pierwszego punktu.',
    },
    en: {
      modes: 'Mode', modeLine: 'One line', modeFiles: 'Files', example: 'Example', loading: 'Loading…',
      lineTitle: 'Points on one line',
      lineHint: 'X north, Y east, in metres; a decimal comma or point. h is positive to the right of A→B.',
      pointA: 'Point A', pointB: 'Point B', measured: 'Measured', lengthL: 'L, length of AB',
      toleranceA: 'tolerance a [m]', toleranceB: '+ b·L', rowsCaption: 'Auxiliary points: d from A, h aside',
      remove: 'Remove', removeRow: 'Remove the point in row ', addRow: 'Add a point', sketchCaption: 'Sketch (prosta-batch --sketch)',
      filesTitle: 'Survey files', surveyTitle: 'Survey table (CSV)', chooseSurvey: 'Choose a file or drop it here',
      forget: 'Forget the file', pasteSurvey: 'or paste from a spreadsheet', pointsTitle: 'Coordinate list (nr X Y)',
      choosePoints: 'Choose a file or drop it here', pastePoints: 'or paste', options: 'Options',
      decimals: 'decimals', crs: 'coordinate system', crsNone: 'none', scale: 'scale factor k',
      inverse: 'inverse: d and h from X, Y', comma: 'decimal comma in the results',
      writeFlagged: 'write the points of flagged lines too', pointsEn: 'list in GIS order (easting first)',
      moreOptions: 'other prosta-batch options', extraFiles: 'files those options name (--job, say)', forgetAll: 'Forget the files', compute: 'Compute', messages: 'Messages', results: 'Results',
      inputTable: 'Survey table', footer: 'Works offline: everything is computed in this page, by the same arithmetic as prosta-batch.',
      noSurvey: 'Choose or paste a survey table first.', status: 'exit status ', noMessages: 'none',
      pasted: 'pasted.csv', pastedPoints: 'points.txt', fileBytes: ' B', line: 'line ',
      outPoints: '-points.csv', outForm: '-form.txt', outSketch: '-sketch.svg', outCsvt: '-points.csvt',
      outPrj: '-points.prj', download: 'Download ', moreLines: 'first lines shown: ', failed: 'Page error: ',
      fieldNames: { A: 'nr A', B: 'nr B', XA: 'X of A', YA: 'Y of A', XB: 'X of B', YB: 'Y of B', L: 'L', nr: 'nr', d: 'd', h: 'h' },
      fillLine: 'Enter X and Y of A and B, L and the first point’s d.',
    },
  };
})();
