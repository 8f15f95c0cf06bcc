# The browser tests (label "web"): one set-up builds the site (./dev web's build), then each
# test drives it in Debian's chromium, served on 127.0.0.1 only. They skip (77) where
# emscripten, the site or chromium is missing; ./dev installs all of them.
add_test(NAME web_site_build COMMAND ${CMAKE_SOURCE_DIR}/web/build.sh)
set_tests_properties(web_site_build PROPERTIES FIXTURES_SETUP web_site LABELS web TIMEOUT 2400
  SKIP_RETURN_CODE 77 RESOURCE_LOCK web_build)
function(matchdial_web_test name)
  add_test(NAME web_${name} COMMAND node ${CMAKE_SOURCE_DIR}/web/tests/${name}.test.js ${ARGN})
  set_tests_properties(web_${name} PROPERTIES FIXTURES_REQUIRED web_site LABELS web TIMEOUT 900
    SKIP_RETURN_CODE 77)
endfunction()
matchdial_web_test(touch)
matchdial_web_test(replay $<TARGET_FILE:matchdial>)
matchdial_web_test(phone)
matchdial_web_test(faults)
matchdial_web_test(first_contact)
# The server on a site of its own: needs neither the built site nor a browser.
add_test(NAME web_serve COMMAND node ${CMAKE_SOURCE_DIR}/web/tests/serve.test.js)
set_tests_properties(web_serve PROPERTIES LABELS web TIMEOUT 300)
matchdial_web_test(a11y)
matchdial_web_test(fallback_faces)
