// What the module asks of the script around it, linked in by --js-library:
// the inputs' bytes read so far, for the page's progress line. The script
// sets Module.onReadProgress(done, total); a run without one says nothing.
mergeInto(LibraryManager.library, {
  ProstaReadProgress: function (done, total) {
    if (Module['onReadProgress']) Module['onReadProgress'](done, total);
  },
});
