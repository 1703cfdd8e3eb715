/* Stands in for the label library when the host program is tested: each export the host
 * calls is written to the standard output as it is called. */
#include <stdint.h>
#include <stdio.h>

void DBSync(int32_t first, intptr_t handle, int32_t third) {
    (void)first, (void)third;
    printf("[library] DBSync %s\n", handle ? "with a handle" : "without a handle");
}
void Ex_F_ImpressaoEtiquetasLogin(int32_t first, uint8_t modal) {
    (void)first;
    printf("[library] Ex_F_ImpressaoEtiquetasLogin modal=%d\n", modal);
}
void Ex_F_PreEtiqueta(int32_t first, uint8_t modal) {
    (void)first;
    printf("[library] Ex_F_PreEtiqueta modal=%d\n", modal);
}
void Ex_F_ProducaoAutomatizada(int32_t first, uint8_t modal) {
    (void)first;
    printf("[library] Ex_F_ProducaoAutomatizada modal=%d\n", modal);
}
void LibExit(void) {
    printf("[library] LibExit\n");
}
