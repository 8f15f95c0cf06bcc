// SDL's browser audio calls these from its own script, where the linker cannot see the
// calls; the app names md_sdl_audio_needs once, which brings them into the build.
mergeInto(LibraryManager.library, {
  md_sdl_audio_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  md_sdl_audio_needs: function () {},
});
