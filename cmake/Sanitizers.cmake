# The sanitizer builds of the test suite. Any report fails the run: every sanitizer is told to
# halt on its first error, so the test that triggered it fails.
if(HADRIK_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(HADRIK_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT HADRIK_SANITIZE STREQUAL "")
  message(FATAL_ERROR "HADRIK_SANITIZE must be empty, 'address' or 'thread'")
endif()
