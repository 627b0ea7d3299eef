# The host bridge's headers include jni.h, so everyone using them (the core's natives, tests)
# needs the JNI headers. The engine never links the JVM: on the phone the VM hands itself over
# in JNI_OnLoad; only the host tests, which start their own VM, link it.
target_include_directories(engine PUBLIC ${JNI_INCLUDE_DIRS})
