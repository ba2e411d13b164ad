# The programs we ship (Release and RelWithDebInfo builds, as `make build` and the
# package make them) get glibc's checked string and memory calls and a symbol
# table that is bound at start and then read-only. Sanitizer, fuzz and browser
# builds are left as they are: they are no one's installed game.
if(NOT TEPORA_SANITIZE AND NOT TEPORA_FUZZ AND NOT TEPORA_WEB)
  add_compile_options($<$<CONFIG:Release,RelWithDebInfo>:-D_FORTIFY_SOURCE=2>)
  add_link_options($<$<CONFIG:Release,RelWithDebInfo>:LINKER:-z,relro,-z,now>)
endif()
