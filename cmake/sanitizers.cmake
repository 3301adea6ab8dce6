# FORM_SANITIZE builds every target with AddressSanitizer (LeakSanitizer included) and
# UndefinedBehaviorSanitizer, plus the check of floating-point to integer conversions that
# -fsanitize=undefined leaves out. The first finding ends the program with a report and a failure;
# the test preset build-sanitize runs the tests of such a build with the sanitizers' options.
if(FORM_SANITIZE)
    set(form_sanitizers -fsanitize=address,undefined,float-cast-overflow)
    add_compile_options(${form_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(${form_sanitizers})
endif()
