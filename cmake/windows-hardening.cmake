# The hardening MinGW-w64 supports for the Windows programs: address space
# layout randomisation with 64-bit entropy, non-executable data, stack
# protection and checked string and memory calls (both from libssp, linked
# statically). Recent linkers set the first two by default; asked for here
# so that no toolchain leaves them out. tools/windows-hardening-check.sh
# checks a built program for them.
add_compile_options(-fstack-protector-strong $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
add_link_options(-fstack-protector-strong LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
