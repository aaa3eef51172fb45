/* The compiled QML files' data in an output section of its own, after the other read-only data:
   the data of the files that start-up loads then lies first and together (app/startup-order.txt),
   and the read-only data of the code that start-up runs is not spread among the data of files
   that it never loads. Added to the linker's own layout (INSERT), not replacing it. */
SECTIONS
{
    .rodata.qml : { *(.rodata.*qmlDataE) }
}
INSERT AFTER .rodata;
